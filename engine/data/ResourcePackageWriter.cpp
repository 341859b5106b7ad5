/*
 * Collects named entries and lays them out as one package: the magic, the index size, the JSON
 * index, then the entry bytes. Rules for a single entry are checked when it is added, and limits
 * on the whole when the bytes are built. Building changes nothing, so more entries can be added
 * afterwards and the package built again.
 */
#include "engine/data/ResourcePackageWriter.h"

#include <algorithm>

#include "engine/core/EngineError.h"
#include "engine/core/Json.h"
#include "engine/data/ResourcePackage.h"

namespace eng {
namespace {

// Low byte first whatever the machine's own order: 300 becomes 2C 01 00 00.
void AppendUint32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

}  // namespace

ResourcePackageWriter& ResourcePackageWriter::Add(std::string path,
                                                  std::vector<std::uint8_t> bytes) {
    if (const auto problem = ResourcePackage::EntryProblem(path, bytes)) {
        throw EngineError("resource package entry \"" + path + "\": " + *problem);
    }
    // A linear search, because the entries stay in the order they were added and that order
    // becomes the layout of the package.
    const bool known = std::any_of(entries_.begin(), entries_.end(),
                                   [&](const auto& entry) { return entry.first == path; });
    if (known) {
        throw EngineError("resource package entry \"" + path + "\" is there already");
    }
    // Reached only after both checks, so a refused entry leaves the earlier ones as they were.
    entries_.emplace_back(std::move(path), std::move(bytes));
    return *this;
}

ResourcePackageWriter& ResourcePackageWriter::Add(std::string path, const std::string& text) {
    return Add(std::move(path), std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::uint8_t> ResourcePackageWriter::Write() const {
    if (entries_.size() > ResourcePackage::kMaxEntries) {
        throw EngineError("a resource package holds at most " +
                          std::to_string(ResourcePackage::kMaxEntries) + " entries");
    }
    Json list = Json::array();
    std::size_t offset = 0;
    for (const auto& [path, bytes] : entries_) {
        // Offsets count from the first entry byte, not from the start of the package, because the
        // length of the index depends on the digits written into it. Entries of 10 and 5 bytes get
        // offsets 0 and 10.
        list.push_back({{"path", path}, {"offset", offset}, {"size", bytes.size()}});
        offset += bytes.size();
    }
    Json document = Json::object();
    document["entries"] = std::move(list);
    const std::string index = document.dump();
    // After the loop `offset` is the sum of the entry sizes. The index limit checked next also
    // keeps the later cast to 32 bits from losing anything.
    const std::size_t total = ResourcePackage::kHeaderBytes + index.size() + offset;
    if (index.size() > ResourcePackage::kMaxIndexBytes ||
        total > ResourcePackage::kMaxPackageBytes) {
        throw EngineError("the resource package would exceed its size limits");
    }
    std::vector<std::uint8_t> out(ResourcePackage::kMagic.begin(), ResourcePackage::kMagic.end());
    out.reserve(total);
    AppendUint32(out, static_cast<std::uint32_t>(index.size()));
    out.insert(out.end(), index.begin(), index.end());
    for (const auto& entry : entries_) {
        out.insert(out.end(), entry.second.begin(), entry.second.end());
    }
    return out;
}

}  // namespace eng

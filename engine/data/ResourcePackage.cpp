/*
 * Parses a binary resource package into a table of files, refusing the whole package at the first
 * problem. The layout is a fixed header, a JSON index and then the entries' bytes. PackageReader
 * checks the header, bounds and parses the index, then walks the entries in order, tracking where
 * the next one must begin. Each entry passes through EntryProblem, which judges path, kind, size
 * and content, before its bytes are copied. A ResourcePackage is built only once every byte of the
 * data area is accounted for.
 */
#include "engine/data/ResourcePackage.h"

#include <algorithm>

#include "engine/core/EngineError.h"
#include "engine/core/Json.h"
#include "engine/data/AudioClip.h"
#include "engine/data/PictureCheck.h"
#include "engine/data/Resources.h"

namespace eng {
namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1A\n", 8);

// The comparison goes through unsigned bytes because a char such as 0x89 may be negative and would
// then not equal the same byte in the data. Input too short for the prefix at that offset is
// simply no match.
bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view prefix, std::size_t at = 0) {
    if (bytes.size() < at + prefix.size()) {
        return false;
    }
    return std::equal(prefix.begin(), prefix.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::span<const std::uint8_t> bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = bytes[i];
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // Leads 0xC0 and 0xC1 are left out because they could only encode values below 0x80, which
        // fit in one byte. That is why the overlong test further down needs no case for two bytes.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
        } else {
            return false;
        }
        // A sequence cut off by the end of the input is refused before its continuation bytes are
        // read.
        if (i + length > bytes.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const std::uint8_t next = bytes[i + k];
            if ((next & 0xC0u) != 0x80u) {
                return false;
            }
            // Each continuation byte adds six bits. For E2 82 AC the code starts as 2, becomes 130
            // and ends as 8364, which is U+20AC.
            code = (code << 6) | (next & 0x3Fu);
        }
        // These ranges need the finished code: E0 80 80 has well-shaped bytes but yields 0, and ED
        // A0 80 yields the surrogate 0xD800.
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// Returns the extension with its dot, in its original case. Only the part after the last slash
// counts, so "a.b/c" has none, while "x/y.tar.png" gives ".png".
std::string_view Extension(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = file.find_last_of('.');
    return dot == std::string_view::npos ? std::string_view{} : file.substr(dot);
}

// Returns the first rule a path breaks, or nothing when it may be used as a relative resource
// path. The empty case has to come first, since front() below needs at least one character.
std::optional<std::string> PathProblem(std::string_view path) {
    if (path.empty()) {
        return "the path is empty";
    }
    if (path.size() > ResourcePackage::kMaxPathBytes) {
        return "the path is longer than " + std::to_string(ResourcePackage::kMaxPathBytes) +
               " bytes";
    }
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(path.data()),
                                              path.size());
    if (!IsUtf8(bytes)) {
        return "the path is not UTF-8";
    }
    for (const char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            return "the path holds a control character";
        }
        if (c == '\\') {
            return "the path holds a backslash";
        }
        if (std::string_view(":*?\"<>|").find(c) != std::string_view::npos) {
            return std::string("the path holds the character '") + c + "'";
        }
    }
    if (path.front() == '/') {
        return "the path is absolute";
    }
    // This looks for two dots anywhere, not just as a whole part, so a name like "a..b" is refused
    // as well.
    if (path.find("..") != std::string_view::npos) {
        return "the path leaves the resources folder (\"..\")";
    }
    std::size_t start = 0;
    // The loop also runs when `start` equals the length, which is how a trailing slash is caught:
    // for "a/" the second round starts at 2 and finds an empty part. For "a" the next start is 2,
    // past the length of 1, and the loop ends.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty()) {
            return "the path has an empty part";
        }
        if (part == ".") {
            return "the path has a \".\" part";
        }
        start = end + 1;
    }
    return std::nullopt;
}

// Expects an extension EntryProblem has already accepted; whatever is not a picture or sound is
// treated as text. A PNG is checked by signature, header and size limits, without decoding its
// pixels.
std::optional<std::string> ContentProblem(std::string_view extension,
                                          std::span<const std::uint8_t> bytes) {
    if (extension == ".png") {
        if (!StartsWith(bytes, kPngSignature)) {
            return "a .png entry that is not a PNG picture";
        }
        return PictureProblem(bytes);
    }
    if (extension == ".wav") {
        // The four bytes between the two tags hold the RIFF chunk's length, so "WAVE" is looked
        // for at offset 8.
        if (!StartsWith(bytes, "RIFF") || !StartsWith(bytes, "WAVE", 8)) {
            return "a .wav entry that is not a RIFF/WAVE sound";
        }
        return std::nullopt;
    }
    if (extension == ".mp3") {
        if (!AudioClip::IsMp3(bytes)) {
            return "a .mp3 entry that is not an MP3 sound";
        }
        return std::nullopt;
    }
    if (!IsUtf8(bytes)) {
        return "a text entry that is not UTF-8";
    }
    if (extension == ".json" && !Json::accept(bytes.begin(), bytes.end())) {
        return "a .json entry that is not valid JSON";
    }
    return std::nullopt;
}

// Lowest byte first: 10 01 00 00 (hex) gives 272. There is no bounds check here, so the caller
// must ensure that four bytes exist at `at`.
std::uint32_t ReadUint32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Works on a view of the bytes and a reference to the name, so both must outlive the reader.
class PackageReader {
  public:
    PackageReader(std::span<const std::uint8_t> bytes, const std::string& name)
        : bytes_(bytes), name_(name) {}

    ResourcePackage::Files Read() {
        // This must run first: it proves that the package is at least kHeaderBytes long, without
        // which the subtraction below could wrap around to a huge value.
        CheckHeader();
        const std::size_t indexSize = ReadUint32(bytes_, 8);
        if (indexSize > ResourcePackage::kMaxIndexBytes) {
            Fail("the index is larger than " + std::to_string(ResourcePackage::kMaxIndexBytes) +
                 " bytes");
        }
        // Comparing with the remaining bytes, rather than adding the header to indexSize, leaves
        // no sum that could overflow.
        if (indexSize > bytes_.size() - ResourcePackage::kHeaderBytes) {
            Fail("the index runs past the end of the package");
        }
        const auto index = bytes_.subspan(ResourcePackage::kHeaderBytes, indexSize);
        const auto data = bytes_.subspan(ResourcePackage::kHeaderBytes + indexSize);
        return ReadEntries(ParseIndex(index), data);
    }

  private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw EngineError("resource package \"" + name_ + "\": " + what);
    }
    [[noreturn]] void FailEntry(std::size_t i, const std::string& path,
                                const std::string& what) const {
        Fail("entry " + std::to_string(i) + (path.empty() ? "" : " (\"" + path + "\")") + ": " +
             what);
    }

    void CheckHeader() const {
        if (bytes_.size() > ResourcePackage::kMaxPackageBytes) {
            Fail("larger than " + std::to_string(ResourcePackage::kMaxPackageBytes) + " bytes");
        }
        if (bytes_.size() < ResourcePackage::kHeaderBytes ||
            !StartsWith(bytes_, ResourcePackage::kMagic)) {
            Fail("not a resource package (no \"" + std::string(ResourcePackage::kMagic) +
                 "\" header)");
        }
    }

    Json ParseIndex(std::span<const std::uint8_t> index) const {
        // With exceptions switched off, malformed JSON comes back as a discarded value, so the
        // failure can be reported with the package's name.
        Json parsed = Json::parse(index.begin(), index.end(), nullptr, false);
        if (parsed.is_discarded()) {
            Fail("the index is not valid JSON");
        }
        // The member count makes the format strict: an extra member next to "entries" is refused
        // rather than ignored.
        if (!parsed.is_object() || parsed.size() != 1 || !parsed.contains("entries") ||
            !parsed["entries"].is_array()) {
            Fail("the index must be an object with one member, \"entries\", an array");
        }
        if (parsed["entries"].size() > ResourcePackage::kMaxEntries) {
            Fail("more than " + std::to_string(ResourcePackage::kMaxEntries) + " entries");
        }
        return parsed;
    }

    ResourcePackage::Files ReadEntries(const Json& index, std::span<const std::uint8_t> data) {
        ResourcePackage::Files files;
        std::size_t expectedOffset = 0;
        const Json& entries = index["entries"];
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Json& entry = entries[i];
            const std::string path = EntryPath(i, entry);
            const std::size_t offset = EntryNumber(i, path, entry, "offset");
            const std::size_t size = EntryNumber(i, path, entry, "size");
            // Entries must lie back to back in index order, which rules out gaps and overlaps.
            // With sizes 10 and 5, the offsets must be 0 and 10, and the data must end at 15.
            if (offset != expectedOffset) {
                FailEntry(i, path,
                          "its bytes must follow the previous entry's (offset " +
                              std::to_string(expectedOffset) + ")");
            }
            // The offset equals expectedOffset, which starts at 0 and only grows by sizes that
            // passed this test. It therefore cannot exceed data.size(), and the subtraction cannot
            // wrap.
            if (size > data.size() - offset) {
                FailEntry(i, path, "its bytes run past the end of the package");
            }
            const auto content = data.subspan(offset, size);
            if (const auto problem = ResourcePackage::EntryProblem(path, content)) {
                FailEntry(i, path, *problem);
            }
            // emplace does not replace an existing file; its false result exposes a repeated path.
            if (!files.emplace(path, std::vector<std::uint8_t>(content.begin(), content.end()))
                     .second) {
                FailEntry(i, path, "the path is there twice");
            }
            expectedOffset = offset + size;
        }
        // With an empty entry list this demands an empty data area too.
        if (expectedOffset != data.size()) {
            Fail(std::to_string(data.size() - expectedOffset) +
                 " bytes after the last entry belong to none");
        }
        return files;
    }

    // Confirms all three keys before any is used. EntryNumber depends on this, because indexing a
    // const JSON object needs the key to exist.
    std::string EntryPath(std::size_t i, const Json& entry) const {
        if (!entry.is_object() || entry.size() != 3 || !entry.contains("path") ||
            !entry.contains("offset") || !entry.contains("size")) {
            FailEntry(i, {}, "an entry must be an object of \"path\", \"offset\" and \"size\"");
        }
        if (!entry["path"].is_string()) {
            FailEntry(i, {}, "\"path\" must be a text");
        }
        return entry["path"].get<std::string>();
    }

    std::size_t EntryNumber(std::size_t i, const std::string& path, const Json& entry,
                            const char* key) const {
        const Json& value = entry[key];
        // Negative numbers and fractions fail the unsigned test. The limit is compared at 64 bits,
        // before the cast to size_t, so a large value cannot be shortened into an acceptable one
        // where size_t is narrower.
        if (!value.is_number_unsigned() ||
            value.get<std::uint64_t>() > ResourcePackage::kMaxPackageBytes) {
            FailEntry(i, path,
                      std::string("\"") + key + "\" must be a whole number within the package");
        }
        return static_cast<std::size_t>(value.get<std::uint64_t>());
    }

    std::span<const std::uint8_t> bytes_;
    const std::string& name_;
};

}  // namespace

ResourcePackage ResourcePackage::Parse(std::span<const std::uint8_t> bytes, std::string name) {
    // The reader refers to `name`, so the name may be moved into the result only after Read has
    // returned.
    Files files = PackageReader(bytes, name).Read();
    return ResourcePackage(std::move(name), std::move(files));
}

// The checks run in a needed order: the path must be sound before its extension is taken, and the
// size limit comes before ContentProblem scans the bytes. Extensions match exactly, so ".PNG" is
// not a known kind.
std::optional<std::string> ResourcePackage::EntryProblem(std::string_view path,
                                                         std::span<const std::uint8_t> bytes) {
    if (auto problem = PathProblem(path)) {
        return problem;
    }
    const std::string_view extension = Extension(path);
    if (extension != ".json" && extension != ".txt" && extension != ".png" && extension != ".wav" &&
        extension != ".mp3") {
        return "not a known data kind (.json, .txt, .png, .wav, .mp3)";
    }
    if (bytes.size() > kMaxEntryBytes) {
        return "larger than " + std::to_string(kMaxEntryBytes) + " bytes";
    }
    return ContentProblem(extension, bytes);
}

void ResourcePackage::Mount(Resources& resources) const {
    resources.Mount(name_, files_);
}

}  // namespace eng

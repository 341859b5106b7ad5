// Resource packages as a download may deliver them. A package that passes its checks must also
// survive being written out again unchanged: the writer and the reader agree on every rule.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/EngineError.h"
#include "engine/data/ResourcePackage.h"
#include "engine/data/ResourcePackageWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<eng::ResourcePackage> package;
    try {
        package.emplace(eng::ResourcePackage::Parse(std::span(data, size), "fuzz"));
    } catch (const eng::EngineError&) {
        return 0;  // refused, as it should be for nearly every input
    }
    // Outside the try: the writer refusing what the reader accepted is a finding too.
    eng::ResourcePackageWriter writer;
    for (const auto& [path, bytes] : package->files()) {
        writer.Add(path, bytes);
    }
    const auto again = eng::ResourcePackage::Parse(writer.Write(), "fuzz");
    if (again.files() != package->files()) {
        __builtin_trap();
    }
    return 0;
}

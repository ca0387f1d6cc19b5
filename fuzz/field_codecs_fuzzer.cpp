// The field codecs: the first byte picks a field type, the rest is the JSON value read into it.
// A value either reads or fails with a LoadError.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/navigation/navigation_field_codecs.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/load_context.h"
#include "engine/scene/load_error.h"
#include "engine/ui/ui_field_codecs.h"
#include "fuzz/fuzz_support.h"

namespace {

// One instantiation per field type gives every codec the same signature, so they fit in one table
// of plain function pointers. The value read is dropped: only how the read ends matters.
template <class T>
void Read(const nlohmann::json& value, engine::LoadContext& ctx) {
    T out{};
    engine::FieldCodec<T>::Read(value, out, ctx);
}

using Reader = void (*)(const nlohmann::json&, engine::LoadContext&);
// The index is the first input byte modulo the 22 entries: byte 30 gives 8, the Vec2 reader.
// Adding or moving entries changes which codec a saved input reaches.
const Reader kReaders[] = {
    Read<bool>,
    Read<int>,
    Read<unsigned>,
    Read<std::int64_t>,
    Read<std::uint8_t>,
    Read<float>,
    Read<double>,
    Read<std::string>,
    Read<engine::Vec2>,
    Read<std::vector<int>>,
    Read<std::vector<std::vector<float>>>,
    Read<engine::Color>,
    Read<std::optional<engine::Color>>,
    Read<engine::HorizontalAlign>,
    Read<engine::VerticalAlign>,
    Read<engine::TextWrap>,
    Read<engine::FontWeight>,
    Read<engine::FitMode>,
    Read<engine::ChildAlignment>,
    Read<engine::Padding>,
    Read<engine::Curve>,
    Read<::PageType>,
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const Reader read = kReaders[data[0] % std::size(kReaders)];
    // With exceptions off, bad JSON comes back as a discarded value. A one-byte input leaves
    // nothing to parse and also ends here.
    nlohmann::json value = nlohmann::json::parse(data + 1, data + size, nullptr, false);
    if (value.is_discarded())
        return 0;
    engine::AssetStore assets(fuzz::Scratch() / "assets");
    engine::LoadContext ctx(assets, "fuzz.json");
    try {
        read(value, ctx);
        // Kept inside the try so that a LoadError from deferred work is accepted like one from the
        // read itself; any other exception escapes and fails the run.
        ctx.ResolveDeferred();
    } catch (const engine::LoadError&) {
    }
    // The colour text parser, on the raw bytes too.
    engine::Color colour;
    // The size check above keeps size - 1 from wrapping. A JSON string arrives here with its
    // quotes still on.
    engine::TryParseColor({reinterpret_cast<const char*>(data + 1), size - 1}, colour);
    return 0;
}

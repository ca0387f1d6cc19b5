#include "app/catalog/mod_descriptions_so.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "engine/scene/asset_store.h"
#include "engine/scene/load_error.h"

namespace {

const ModDescription& At(const std::vector<ModDescription>& list, std::int32_t id,
                         const char* listName) {
    if (id < 0 || static_cast<std::size_t>(id) >= list.size()) {
        throw std::out_of_range(std::string("Mod id ") + std::to_string(id) + " is outside " +
                                listName + " (" + std::to_string(list.size()) + " records)");
    }
    return list[static_cast<std::size_t>(id)];
}

// The keys of a record besides "fileName": "fileSize" and the texts, in the order of their names,
// which is the order in which a record's faults are looked for.
struct RecordKey {
    const char* key;
    std::string ModDescription::*text;  // null for "fileSize"
};
const RecordKey kRecordKeys[] = {
    {"addonType", &ModDescription::addonType},
    {"addonVersion", &ModDescription::addonVersion},
    {"cardColour", &ModDescription::cardColour},
    {"cardPicture", &ModDescription::cardPicture},
    {"fileSize", nullptr},
    {"images", &ModDescription::images},
    {"minGameVersion", &ModDescription::minGameVersion},
    {"updated", &ModDescription::updated},
};
constexpr int kRecordKeyCount = static_cast<int>(std::size(kRecordKeys));
constexpr int kFileName = kRecordKeyCount;  // the slot of "fileName", after the others
constexpr int kUnknownKey = -1;

// One of the catalog's two lists as it is read: its records, or the first fault in it.
struct ListReading {
    const char* name = "";
    bool seen = false;
    std::size_t entries = 0;
    std::vector<ModDescription> records;
    std::string error;
};

// Builds the records while the parser reads the text: no parsed copy of the file is made. The
// faults found are kept, not thrown, so that a syntax error anywhere is still the one reported,
// and they are told in the order a check of the whole file would find them: the catalog's own
// keys, then "data" entry by entry, each entry's keys by name, then "subMods".
class CatalogReader : public nlohmann::json_sax<nlohmann::json> {
  public:
    explicit CatalogReader(const std::string& sourceName) : source(sourceName) {
        data.name = "data";
        subMods.name = "subMods";
    }

    std::shared_ptr<ModDescriptionsSO> Finish() {
        if (!rootIsObject)
            throw engine::LoadError(source + ": the catalog must be an object");
        if (unknownCatalogKey)
            throw engine::LoadError(source + ": unknown key '" + *unknownCatalogKey + "'");
        if (!data.seen)
            throw engine::LoadError(source + ": the catalog needs \"data\"");
        for (const ListReading* read : {&data, &subMods})
            if (!read->error.empty())
                throw engine::LoadError(read->error);
        auto made = std::make_shared<ModDescriptionsSO>();
        made->data = std::move(data.records);
        made->subMods = std::move(subMods.records);
        return made;
    }

    bool null() override { return Scalar(Value::Other); }
    bool boolean(bool) override { return Scalar(Value::Other); }
    bool number_integer(number_integer_t value) override {
        return Scalar(value >= 0 ? Value::Size : Value::Other, static_cast<std::int64_t>(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        const bool fits = value <= static_cast<number_unsigned_t>(INT64_MAX);
        return Scalar(fits ? Value::Size : Value::Other, static_cast<std::int64_t>(value));
    }
    bool number_float(number_float_t, const string_t&) override { return Scalar(Value::Other); }
    bool binary(binary_t&) override { return Scalar(Value::Other); }
    bool string(string_t& value) override {
        if (skipFrom < 0 && depth == 3 && slot != kUnknownKey) {
            keyState[slot] = KeyState::Good;
            if (slot == kFileName)
                record.fileName = std::move(value);
            else if (kRecordKeys[slot].text != nullptr)
                record.*(kRecordKeys[slot].text) = std::move(value);
            else
                keyState[slot] = KeyState::Bad;  // a text for "fileSize"
            return true;
        }
        return Scalar(Value::Other);
    }

    bool start_object(std::size_t) override {
        if (skipFrom < 0) {
            if (depth == 0) {
                rootIsObject = true;
            } else if (depth == 2 && list != nullptr && list->error.empty()) {
                record = ModDescription{};
                keyState.fill(KeyState::Unset);
                unknownRecordKey.reset();
            } else {
                Scalar(Value::Other);
                skipFrom = depth;
            }
        }
        ++depth;
        return true;
    }
    bool start_array(std::size_t) override {
        if (skipFrom < 0) {
            if (depth == 1 && list != nullptr) {
                listIsArray = true;
            } else {
                Scalar(Value::Other);
                skipFrom = depth;
            }
        }
        ++depth;
        return true;
    }
    bool end_object() override {
        --depth;
        if (skipFrom == depth)
            skipFrom = -1;
        else if (skipFrom < 0 && depth == 2)
            EndRecord();
        return true;
    }
    bool end_array() override {
        --depth;
        if (skipFrom == depth)
            skipFrom = -1;
        return true;
    }

    bool key(string_t& name) override {
        if (skipFrom >= 0)
            return true;
        if (depth == 1) {
            list = name == "data" ? &data : name == "subMods" ? &subMods : nullptr;
            if (list == nullptr) {
                if (!unknownCatalogKey || name < *unknownCatalogKey)
                    unknownCatalogKey = name;
                return true;
            }
            // A key given twice counts once, with its last value.
            const char* listName = list->name;
            *list = ListReading{};
            list->name = listName;
            list->seen = true;
            listIsArray = false;
        } else if (depth == 3) {
            slot = SlotOf(name);
            if (slot == kUnknownKey && (!unknownRecordKey || name < *unknownRecordKey))
                unknownRecordKey = name;
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    enum class Value { Size, Other };
    enum class KeyState : unsigned char { Unset, Good, Bad };

    static int SlotOf(const std::string& name) {
        if (name == "fileName")
            return kFileName;
        for (int i = 0; i < kRecordKeyCount; ++i)
            if (name == kRecordKeys[i].key)
                return i;
        return kUnknownKey;
    }

    std::string Where() const {
        return source + ": " + list->name + "[" + std::to_string(list->entries) + "]";
    }

    // A value that is not a text: the catalog's list, an entry, or a record's value.
    bool Scalar(Value kind, std::int64_t number = 0) {
        if (skipFrom >= 0 || list == nullptr || !list->error.empty())
            return true;
        if (depth == 1) {
            if (!listIsArray)
                list->error = source + ": \"" + list->name + "\" must be a list";
        } else if (depth == 2) {
            list->error = Where() + " must be an object";
            ++list->entries;
        } else if (depth == 3 && slot != kUnknownKey) {
            const bool size = slot != kFileName && kRecordKeys[slot].text == nullptr;
            keyState[slot] = size && kind == Value::Size ? KeyState::Good : KeyState::Bad;
            if (size && kind == Value::Size)
                record.fileSize = number;
        }
        return true;
    }

    void EndRecord() {
        if (list == nullptr || !list->error.empty())
            return;
        // The fault of the first key by name: an unknown one, or a value of the wrong kind.
        const std::string* unknown = unknownRecordKey ? &*unknownRecordKey : nullptr;
        for (int i = 0; i < kRecordKeyCount; ++i) {
            if (keyState[i] != KeyState::Bad)
                continue;
            if (unknown != nullptr && *unknown < kRecordKeys[i].key)
                break;
            list->error = kRecordKeys[i].text == nullptr
                              ? Where() + ": \"fileSize\" must be a whole number of bytes"
                              : Where() + ": \"" + kRecordKeys[i].key + "\" must be a string";
            return;
        }
        if (unknown != nullptr)
            list->error = Where() + ": unknown key '" + *unknown + "'";
        else if (keyState[kFileName] != KeyState::Good)
            list->error = Where() + ": \"fileName\" must be a string";
        else
            list->records.push_back(std::move(record));
        ++list->entries;
    }

    const std::string& source;
    int depth = 0;      // how many objects and lists are open
    int skipFrom = -1;  // the depth at which a value being passed over began, or -1
    bool rootIsObject = false;
    std::optional<std::string> unknownCatalogKey;
    ListReading data;
    ListReading subMods;
    ListReading* list = nullptr;  // the list whose value is being read
    bool listIsArray = false;
    ModDescription record;  // the entry being read
    int slot = kUnknownKey;
    std::array<KeyState, kRecordKeyCount + 1> keyState{};
    std::optional<std::string> unknownRecordKey;
};

}  // namespace

const ModDescription& ModDescriptionsSO::GetByID(std::int32_t id) const {
    return At(data, id, "the catalog");
}

const ModDescription& ModDescriptionsSO::GetSubModByID(std::int32_t id) const {
    return At(subMods, id, "the sub-mods");
}

std::vector<std::int32_t> ModDescriptionsSO::NewestFirst(std::int32_t count) const {
    std::vector<std::int32_t> ids(data.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = static_cast<std::int32_t>(i);
    // Descending by (date, id): an empty date sorts below every real one.
    auto newer = [this](std::int32_t a, std::int32_t b) {
        const std::string& da = data[static_cast<std::size_t>(a)].updated;
        const std::string& db = data[static_cast<std::size_t>(b)].updated;
        return da != db ? da > db : a > b;
    };
    const std::size_t keep = count <= 0 ? 0 : std::min(ids.size(), static_cast<std::size_t>(count));
    std::partial_sort(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(keep), ids.end(),
                      newer);
    ids.resize(keep);
    return ids;
}

std::shared_ptr<ModDescriptionsSO> ModDescriptionsSO::FromJsonText(const std::string& source,
                                                                   std::string_view text) {
    CatalogReader reader(source);
    engine::AssetStore::ParseJsonEvents(source, text, reader);
    return reader.Finish();
}

std::shared_ptr<ModDescriptionsSO> ModDescriptionsSO::Load(const engine::AssetStore& store,
                                                           const std::string& path) {
    CatalogReader reader(path);
    store.ReadJsonEvents(path, reader);
    return reader.Finish();
}

#include "Plan.h"

#include "Check.h"
#include "DiskPlan.h"
#include "Files.h"
#include "Language.h"
#include "Text.h"
#include "Window.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <set>

namespace rpc {

namespace {

using Json = nlohmann::ordered_json;

Json Choice(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

constexpr std::array<std::string_view, 3> kRecordModes = {"continuous", "motion", "schedule"};

Json CameraJson(const CameraSetup& camera) {
    Json j;
    j["name"] = camera.name;
    j["recording"] = kRecordModes[static_cast<std::size_t>(camera.recording.mode)];
    j["percent"] = camera.recording.percent;
    j["hours"] = camera.recording.hours;
    j["kept_days"] = camera.recording.keptDays ? Json(*camera.recording.keptDays) : Json(nullptr);
    return j;
}

Json RowJson(const RowPlan& row) {
    Json j;
    j["enabled"] = row.enabled;
    j["camera_type"] = Choice(row.cameraType);
    j["resolution"] = Choice(row.resolution);
    j["quality"] = Choice(row.quality);
    j["fps"] = Choice(row.fps);
    j["audio"] = Choice(row.audio);
    return j;
}

// A refusal: the field's place and what is wrong with it, in the user's words.
struct Refusal {
    std::string message;
};

// What the user calls a field of a plan, and the row it stands in: "rows[2].fps" is
// "CH# 3: the frame rate". The words are translated where a message says them.
struct FieldName {
    std::string_view field;
    std::string_view words;
};
constexpr FieldName kFieldNames[] = {
    // TRANSLATORS: a field of a saved plan, named as the subject of a message about it
    // ("the frame rate is missing").
    {"enabled", dk::NC_("plan field", "the channel's box")},
    {"camera_type", dk::NC_("plan field", "the camera type")},
    {"resolution", dk::NC_("plan field", "the resolution")},
    {"quality", dk::NC_("plan field", "the quality")},
    {"fps", dk::NC_("plan field", "the frame rate")},
    {"audio", dk::NC_("plan field", "the audio")},
    {"disk", dk::NC_("plan field", "the disk size")},
    {"disk.list", dk::NC_("plan field", "the listed disk size")},
    {"disk.typed", dk::NC_("plan field", "the typed disk size")},
    {"disk.source", dk::NC_("plan field", "the disk source")},
    {"target_days", dk::NC_("plan field", "the retention target")},
    {"bays", dk::NC_("plan field", "the number of disk bays")},
    {"layout", dk::NC_("plan field", "the disks' layout")},
    {"spares", dk::NC_("plan field", "the number of spare disks")},
    {"installed", dk::NC_("plan field", "the number of disks installed")},
    {"measurement", dk::NC_("plan field", "the measurement after installation")},
    {"measurement.used_gb_hundredths", dk::NC_("plan field", "the gigabytes used")},
    {"measurement.after_days_hundredths", dk::NC_("plan field", "the days of recording measured")},
    {"measurement.date", dk::NC_("plan field", "the measurement's date")},
    {"site", dk::NC_("plan field", "the site name")},
    {"prepared_by", dk::NC_("plan field", "who prepared the plan")},
    {"customer", dk::NC_("plan field", "the customer")},
    {"channels", dk::NC_("plan field", "the channel count")},
    {"ssc", dk::NC_("plan field", "the SSC ON box")},
    {"rows", dk::NC_("plan field", "the channel rows")},
    {"all", dk::NC_("plan field", "the ALL row")},
    {"version", dk::NC_("plan field", "the plan's version")},
    {"cameras", dk::NC_("plan field", "the cameras")},
    {"name", dk::NC_("plan field", "the camera's name")},
    {"recording", dk::NC_("plan field", "the recording")},
    {"percent", dk::NC_("plan field", "the share of time recorded on motion")},
    {"hours", dk::NC_("plan field", "the hours a day recorded")},
    {"kept_days", dk::NC_("plan field", "the days kept")},
};

// The translated words of a field of a plan, by its path within its row ("fps"; "" for
// the row itself).
std::string FieldWords(std::string_view field) {
    if (field.empty()) return std::string(dk::TrC("plan field", "the row"));
    for (const FieldName& name : kFieldNames) {
        if (name.field == field) return std::string(dk::TrC("plan field", name.words));
    }
    // TRANSLATORS: {1} is the name of a field as the plan file writes it, such as
    // "format" (not translated).
    return dk::Format(dk::TrC("plan field", "the {1}"), {field});
}

// The row a path stands in, and the rest of the path.
std::pair<std::string, std::string_view> SplitRow(std::string_view path) {
    for (const std::string_view list : {std::string_view("rows["), std::string_view("cameras[")}) {
        if (!path.starts_with(list)) continue;
        const std::size_t close = path.find(']');
        int index = 0;
        std::from_chars(path.data() + list.size(), path.data() + close, index);
        const std::string_view rest = path.substr(std::min(path.size(), close + 2));
        return {"CH# " + std::to_string(index + 1), rest};
    }
    if (path.starts_with("all.")) return {"ALL", path.substr(4)};
    return {"", path};
}

// A message about what a path names, after the row it stands in, if any.
std::string InRow(std::string_view path, std::string_view message) {
    const std::string row = SplitRow(path).first;
    if (row.empty()) return std::string(message);
    // TRANSLATORS: {1} is a row of the channel table as the table names it, "CH# 3" or
    // "ALL" (not translated); {2} is what is wrong with a field of that row.
    return dk::Format(dk::TrC("plan refusal in a row", "{1}: {2}"), {row, message});
}

} // namespace

std::string PlanFieldMessage(std::string_view path, std::string_view pattern,
                             std::initializer_list<std::string_view> args) {
    const std::string words = FieldWords(SplitRow(path).second);
    std::array<std::string_view, 4> rest{};
    std::copy_n(args.begin(), std::min(args.size(), rest.size()), rest.begin());
    return InRow(path, dk::Format(pattern, {words, rest[0], rest[1], rest[2], rest[3]}));
}

namespace {

class Reader {
  public:
    // The object at path with exactly these keys.
    // An object with these fields, and perhaps the optional ones (which have defaults).
    static const Json& Object(const Json& j, const std::string& path,
                              std::initializer_list<std::string_view> keys,
                              std::initializer_list<std::string_view> optional = {}) {
        if (!j.is_object()) {
            // TRANSLATORS: {1} is the field, such as "the ALL row".
            throw Refusal{PlanFieldMessage(path, dk::Tr("{1} is not a group of fields"))};
        }
        for (const auto& [key, value] : j.items()) {
            bool known = false;
            for (const std::string_view k : keys)
                known = known || k == key;
            for (const std::string_view k : optional)
                known = known || k == key;
            if (!known) {
                // TRANSLATORS: {1} is a key as the plan file writes it (not translated).
                throw Refusal{InRow(path, dk::Format(dk::Tr("{1} is not a field of a plan"),
                                                     {dk::Printable(key, dk::kQuotedChars)}))};
            }
        }
        for (const std::string_view k : keys) {
            if (!j.contains(std::string(k))) {
                throw Refusal{
                    // TRANSLATORS: {1} is the field, such as "the frame rate".
                    PlanFieldMessage(Join(path, std::string(k)), dk::Tr("{1} is missing"))};
            }
        }
        return j;
    }
    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }
    static bool Bool(const Json& j, const std::string& path) {
        if (!j.is_boolean()) {
            // TRANSLATORS: {1} is the field, such as "the SSC ON box".
            throw Refusal{PlanFieldMessage(path, dk::Tr("{1} is not on or off"))};
        }
        return j.get<bool>();
    }
    static std::string String(const Json& j, const std::string& path) {
        if (!j.is_string()) {
            // TRANSLATORS: {1} is the field, such as "the site name".
            throw Refusal{PlanFieldMessage(path, dk::Tr("{1} is not a text"))};
        }
        return j.get<std::string>();
    }
    static std::optional<std::string> Choice(const Json& j, const std::string& path) {
        if (j.is_null()) return std::nullopt;
        return String(j, path);
    }
    static int Integer(const Json& j, const std::string& path, int min, int max) {
        const auto outside = [&](const std::string& value) {
            // TRANSLATORS: {1} is the field, such as "the retention target"; {2} is the
            // number the plan gives it; {3} and {4} are the least and the most it may be.
            return Refusal{PlanFieldMessage(path, dk::Tr("{1} {2} is not between {3} and {4}"),
                                            {value, std::to_string(min), std::to_string(max)})};
        };
        // TRANSLATORS: {1} is the field, such as "the retention target".
        const std::string_view notWhole = dk::Tr("{1} is not a whole number");
        if (j.is_number_unsigned()) {
            const auto value = j.get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(max)) throw outside(std::to_string(value));
        } else if (j.is_number_float()) {
            // A whole number too large for an integer reads as a float.
            const double value = j.get<double>();
            if (value != std::floor(value)) throw Refusal{PlanFieldMessage(path, notWhole)};
            if (value >= min && value <= max) {
                // "30.0", "3e1": the number is right, its writing is not.
                // TRANSLATORS: {1} is the field, such as "the retention target".
                throw Refusal{PlanFieldMessage(
                    path, dk::Tr("{1} is written with a decimal point or an exponent; a whole "
                                 "number is expected"))};
            }
            const std::string_view larger =
                // TRANSLATORS: {1} is the field, such as "the retention target"; {2} and {3}
                // are the least and the most it may be.
                dk::Tr("{1} is a number larger than {3}, not between {2} and {3}");
            const std::string_view smaller =
                // TRANSLATORS: {1} is the field, such as "the retention target"; {2} and {3}
                // are the least and the most it may be.
                dk::Tr("{1} is a number smaller than {2}, not between {2} and {3}");
            throw Refusal{PlanFieldMessage(path, value > 0 ? larger : smaller,
                                           {std::to_string(min), std::to_string(max)})};
        } else if (!j.is_number_integer()) {
            throw Refusal{PlanFieldMessage(path, notWhole)};
        }
        const auto value = j.get<std::int64_t>();
        if (value < min || value > max) throw outside(std::to_string(value));
        return static_cast<int>(value);
    }
    // A text for a single-line field: it cannot hold a line break, a tab or another
    // control character, nor a character that turns text round.
    static std::string Line(const Json& j, const std::string& path) {
        std::string text = String(j, path);
        if (const std::optional<char32_t> c = dk::FirstControl(text)) {
            const std::string_view control =
                // TRANSLATORS: {1} is the field, such as "the site name"; {2} is the
                // character's code, such as "U+000D".
                dk::Tr("{1} holds a control character ({2}), which a one-line field cannot hold");
            const std::string_view direction =
                // TRANSLATORS: {1} is the field, such as "the site name"; {2} is the
                // character's code, such as "U+202E".
                dk::Tr("{1} holds a direction control ({2}), which could turn text round it");
            throw Refusal{PlanFieldMessage(path, dk::IsControl(*c) ? control : direction,
                                           {dk::CodePointName(*c)})};
        }
        return text;
    }
    // A single line of at most max characters.
    static std::string Line(const Json& j, const std::string& path, std::size_t max) {
        std::string text = Line(j, path);
        if (dk::CodePointCount(text) > max) {
            const std::string_view longer =
                // TRANSLATORS: {1} is the field, such as "the site name"; {2} is the number
                // of characters it may hold.
                dk::TrN("{1} is longer than {2} character", "{1} is longer than {2} characters",
                        max);
            throw Refusal{PlanFieldMessage(path, longer, {std::to_string(max)})};
        }
        return text;
    }
    static CameraSetup Camera(const Json& j, const std::string& path) {
        Object(j, path, {"name", "recording", "percent", "hours", "kept_days"});
        CameraSetup camera;
        camera.name = Line(j["name"], path + ".name", kMaxCameraNameCharacters);
        const std::string mode = String(j["recording"], path + ".recording");
        const auto* found = std::find(kRecordModes.begin(), kRecordModes.end(), mode);
        if (found == kRecordModes.end()) {
            throw Refusal{
                // TRANSLATORS: {1} is "the recording"; {2} is the value the plan gives; {3},
                // {4} and {5} are the values it may take, as the plan file writes them (not
                // translated).
                PlanFieldMessage(path + ".recording", dk::Tr("{1} {2} is not {3}, {4} or {5}"),
                                 {dk::Printable(mode, dk::kQuotedChars), kRecordModes[0],
                                  kRecordModes[1], kRecordModes[2]})};
        }
        camera.recording.mode = static_cast<RecordMode>(found - kRecordModes.begin());
        camera.recording.percent =
            Integer(j["percent"], path + ".percent", kMinMotionPercent, kMaxMotionPercent);
        camera.recording.hours =
            Integer(j["hours"], path + ".hours", kMinScheduleHours, kMaxScheduleHours);
        if (!j["kept_days"].is_null()) {
            camera.recording.keptDays =
                Integer(j["kept_days"], path + ".kept_days", kMinKeptDays, kMaxKeptDays);
        }
        return camera;
    }
    static RowPlan Row(const Json& j, const std::string& path) {
        Object(j, path, {"enabled", "camera_type", "resolution", "quality", "fps", "audio"});
        RowPlan row;
        row.enabled = Bool(j["enabled"], path + ".enabled");
        row.cameraType = Choice(j["camera_type"], path + ".camera_type");
        row.resolution = Choice(j["resolution"], path + ".resolution");
        row.quality = Choice(j["quality"], path + ".quality");
        row.fps = Choice(j["fps"], path + ".fps");
        row.audio = Choice(j["audio"], path + ".audio");
        return row;
    }
};

} // namespace

std::string WritePlan(const Plan& plan, bool compact) {
    Json j;
    j["format"] = kPlanFormat;
    j["version"] = kPlanVersion;
    j["site"] = plan.site;
    j["prepared_by"] = plan.preparedBy;
    j["customer"] = plan.customer;
    j["channels"] = plan.channels;
    j["ssc"] = plan.ssc;
    j["all"] = RowJson(plan.all);
    Json rows = Json::array();
    for (const RowPlan& row : plan.rows)
        rows.push_back(RowJson(row));
    j["rows"] = std::move(rows);
    Json disk;
    disk["source"] = plan.diskFromList ? "list" : "typed";
    disk["list"] = plan.diskList;
    disk["typed"] = plan.diskTyped;
    j["disk"] = std::move(disk);
    j["target_days"] = plan.targetDays;
    j["bays"] = plan.bays;
    j["layout"] = kLayoutWords[static_cast<std::size_t>(plan.layout)];
    j["spares"] = plan.spares;
    j["installed"] = plan.installed;
    if (plan.usedCentiGB > 0 && plan.afterCentiDays > 0) {
        Json measurement;
        measurement["used_gb_hundredths"] = plan.usedCentiGB;
        measurement["after_days_hundredths"] = plan.afterCentiDays;
        measurement["date"] = plan.measuredOn;
        j["measurement"] = std::move(measurement);
    } else {
        j["measurement"] = nullptr;
    }
    Json cameras = Json::array();
    for (const CameraSetup& camera : plan.cameras)
        cameras.push_back(CameraJson(camera));
    j["cameras"] = std::move(cameras);
    if (compact) return j.dump(-1, ' ', false, Json::error_handler_t::replace);
    return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

namespace {

// No plan comes near these: a document beyond them is refused before it is built, so
// that no file or link of the size allowed takes long to refuse.
constexpr std::size_t kMaxEntries = 256; // in one object or list
constexpr std::size_t kMaxDepth = 32;

// A first reading of the document's shape, without building it: a key given twice in
// one object is noted in duplicate (the parser alone would keep the last), so that each
// text has one reading, and a document beyond the limits above stops the reading.
class Shape final : public nlohmann::json_sax<Json> {
  public:
    explicit Shape(std::optional<std::string>& duplicate) : m_duplicate(duplicate) {}

    bool null() override { return Value(); }
    bool boolean(bool /*value*/) override { return Value(); }
    bool number_integer(number_integer_t /*value*/) override { return Value(); }
    bool number_unsigned(number_unsigned_t /*value*/) override { return Value(); }
    bool number_float(number_float_t /*value*/, const string_t& /*text*/) override {
        return Value();
    }
    bool string(string_t& /*value*/) override { return Value(); }
    bool binary(binary_t& /*value*/) override { return Value(); }
    bool start_object(std::size_t /*elements*/) override { return Open(true); }
    bool key(string_t& key) override {
        Frame& object = m_open.back();
        if (++object.entries > kMaxEntries) return false;
        if (!object.keys.insert(key).second && !m_duplicate) m_duplicate = key;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t /*elements*/) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& /*error*/) override {
        return false;
    }

  private:
    struct Frame {
        bool object = false;
        std::size_t entries = 0;
        std::set<std::string> keys;
    };
    // A value in a list counts as an entry of it (an object's entries are its keys).
    bool Value() {
        return m_open.empty() || m_open.back().object || ++m_open.back().entries <= kMaxEntries;
    }
    bool Open(bool object) {
        if (!Value() || m_open.size() >= kMaxDepth) return false;
        m_open.push_back(Frame{.object = object, .entries = 0, .keys = {}});
        return true;
    }
    bool Close() {
        m_open.pop_back();
        return true;
    }

    std::vector<Frame> m_open;
    std::optional<std::string>& m_duplicate;
};

// The document parsed, or discarded where it is damaged or beyond the limits; a key
// given twice is noted in duplicate.
Json Parse(std::string_view document, std::optional<std::string>& duplicate) {
    // The parser takes a NUL for the end of its input and would ignore what follows.
    if (document.find('\0') != std::string_view::npos) return Json(Json::value_t::discarded);
    Shape shape(duplicate);
    if (!Json::sax_parse(document.begin(), document.end(), &shape)) {
        return Json(Json::value_t::discarded);
    }
    return Json::parse(document.begin(), document.end(), nullptr, false);
}

} // namespace

PlanReading ReadPlan(std::string_view document) {
    std::optional<std::string> duplicate;
    const Json j = Parse(document, duplicate);
    if (j.is_discarded()) {
        return {std::nullopt,
                std::string(dk::Tr("not a plan file: it is damaged or of another kind"))};
    }
    if (duplicate) {
        // The key as the user would name it, where it is one of a plan's fields.
        std::string key = dk::Printable(*duplicate, dk::kQuotedChars);
        for (const FieldName& name : kFieldNames) {
            if (name.field == *duplicate) key = dk::TrC("plan field", name.words);
        }
        // TRANSLATORS: {1} is the field, such as "the frame rate", or a key as the plan
        // file writes it.
        return {std::nullopt, dk::Format(dk::Tr("{1} is given twice"), {key})};
    }
    try {
        if (!j.is_object() || !j.contains("format") || j["format"] != std::string(kPlanFormat)) {
            throw Refusal{std::string(dk::Tr("not a plan file of this calculator"))};
        }
        // Positive whole numbers read as unsigned; those beyond every integer as floats.
        const Json* given = j.contains("version") ? &j["version"] : nullptr;
        std::optional<std::string> newer;
        if (given != nullptr && given->is_number_unsigned() &&
            given->get<std::uint64_t>() > static_cast<std::uint64_t>(kPlanVersion)) {
            newer = std::to_string(given->get<std::uint64_t>());
        } else if (given != nullptr && given->is_number_float() &&
                   given->get<double>() == std::floor(given->get<double>()) &&
                   given->get<double>() > static_cast<double>(kPlanVersion)) {
            newer = FormatFixed(given->get<double>(), 0);
        }
        if (newer) {
            const std::string_view words =
                // TRANSLATORS: {1} is "the plan's version"; {2} is the version the plan gives;
                // {3} is the newest version this calculator reads.
                dk::Tr("{1} {2} is newer than this calculator reads ({3}): update the calculator");
            throw Refusal{
                PlanFieldMessage("version", words, {*newer, std::to_string(kPlanVersion)})};
        }
        // Every version up to this one opens; each field a version adds is in every plan
        // of that version.
        Reader::Object(j, "", {"format", "version"},
                       {"site", "channels", "ssc", "all", "rows", "disk", "target_days", "bays",
                        "cameras", "layout", "spares", "installed", "measurement", "prepared_by",
                        "customer"});
        Plan plan;
        const int version = Reader::Integer(j["version"], "version", 1, kPlanVersion);
        if (version == 1) {
            Reader::Object(j, "",
                           {"format", "version", "site", "channels", "ssc", "all", "rows", "disk",
                            "target_days"},
                           {"bays"});
        } else if (version == 2) {
            Reader::Object(j, "",
                           {"format", "version", "site", "channels", "ssc", "all", "rows", "disk",
                            "target_days", "bays", "cameras"});
        } else if (version == 3) {
            Reader::Object(j, "",
                           {"format", "version", "site", "channels", "ssc", "all", "rows", "disk",
                            "target_days", "bays", "cameras", "layout", "spares", "installed",
                            "measurement"});
        } else {
            Reader::Object(j, "",
                           {"format", "version", "site", "prepared_by", "customer", "channels",
                            "ssc", "all", "rows", "disk", "target_days", "bays", "cameras",
                            "layout", "spares", "installed", "measurement"});
        }
        plan.site = Reader::Line(j["site"], "site", kMaxSiteCharacters);
        // Plans written before they named anybody: nobody.
        if (j.contains("prepared_by")) {
            plan.preparedBy = Reader::Line(j["prepared_by"], "prepared_by", kMaxPersonCharacters);
        }
        if (j.contains("customer"))
            plan.customer = Reader::Line(j["customer"], "customer", kMaxPersonCharacters);
        plan.channels = Reader::Integer(j["channels"], "channels", 4, 16);
        if (plan.channels != 4 && plan.channels != 8 && plan.channels != 16) {
            // TRANSLATORS: {1} is "the channel count"; {2} is the count the plan gives.
            throw Refusal{PlanFieldMessage("channels", dk::Tr("{1} {2} is not 4, 8 or 16"),
                                           {std::to_string(plan.channels)})};
        }
        plan.ssc = Reader::Bool(j["ssc"], "ssc");
        plan.all = Reader::Row(j["all"], "all");
        const Json& rows = j["rows"];
        if (!rows.is_array()) throw Refusal{std::string(dk::Tr("the channel rows are not a list"))};
        if (static_cast<int>(rows.size()) != plan.channels) {
            // TRANSLATORS: {1} is the number of channel rows the plan holds (any number,
            // 0 and 1 too); {2} is its channel count (4, 8 or 16).
            throw Refusal{dk::Format(dk::Tr("the plan has {1} channel rows for {2} channels"),
                                     {std::to_string(rows.size()), std::to_string(plan.channels)})};
        }
        for (std::size_t i = 0; i < rows.size(); ++i)
            plan.rows.push_back(Reader::Row(rows[i], "rows[" + std::to_string(i) + "]"));
        const Json& disk = Reader::Object(j["disk"], "disk", {"source", "list", "typed"});
        const std::string source = Reader::String(disk["source"], "disk.source");
        if (source != "list" && source != "typed") {
            throw Refusal{
                // TRANSLATORS: {1} is "the disk source"; {2} is the value the plan gives;
                // {3} and {4} are the values it may take, "list" and "typed", as the plan
                // file writes them (not translated).
                PlanFieldMessage("disk.source", dk::Tr("{1} {2} is not {3} or {4}"),
                                 {dk::Printable(source, dk::kQuotedChars), "list", "typed"})};
        }
        plan.diskFromList = source == "list";
        plan.diskList = Reader::String(disk["list"], "disk.list");
        // The typed size holds whatever its field can (CALCULATE reads such a text as it
        // must), so every plan the program writes opens again.
        plan.diskTyped = Reader::String(disk["typed"], "disk.typed");
        if (static_cast<std::size_t>(dk::Utf16Length(plan.diskTyped)) > dk::kEditTextLimit) {
            // TRANSLATORS: {1} is "the typed disk size".
            const std::string_view longer = dk::Tr("{1} is longer than the field holds");
            throw Refusal{PlanFieldMessage("disk.typed", longer)};
        }
        plan.targetDays =
            Reader::Integer(j["target_days"], "target_days", kMinTargetDays, kMaxTargetDays);
        // Plans written before recorders had more bays have none: one.
        if (j.contains("bays")) plan.bays = Reader::Integer(j["bays"], "bays", kMinBays, kMaxBays);
        // Plans written before the disks had a layout: single disks, no spares, one
        // disk installed.
        if (j.contains("layout")) {
            const std::string layout = Reader::String(j["layout"], "layout");
            const std::optional<DiskLayout> found = LayoutOfWord(layout);
            if (!found) {
                std::string words;
                for (const std::string_view word : kLayoutWords)
                    words.append(words.empty() ? "" : ", ").append(word);
                throw Refusal{// TRANSLATORS: {1} is "the disks' layout"; {2} is the value the plan
                              // gives; {3} the values it may take, as the plan file writes them
                              // (not translated).
                              PlanFieldMessage("layout", dk::Tr("{1} {2} is not one of {3}"),
                                               {dk::Printable(layout, dk::kQuotedChars), words})};
            }
            plan.layout = static_cast<int>(*found);
        }
        if (j.contains("spares")) {
            plan.spares = Reader::Integer(j["spares"], "spares", kMinSpares, kMaxSpares);
        }
        if (j.contains("installed")) {
            plan.installed = Reader::Integer(j["installed"], "installed", kMinBays, kMaxBays);
        }
        if (j.contains("measurement") && !j["measurement"].is_null()) {
            const Json& m = Reader::Object(j["measurement"], "measurement",
                                           {"used_gb_hundredths", "after_days_hundredths", "date"});
            plan.usedCentiGB = Reader::Integer(
                m["used_gb_hundredths"], "measurement.used_gb_hundredths",
                static_cast<int>(kMinUsedCentiGB), static_cast<int>(kMaxUsedCentiGB));
            plan.afterCentiDays = Reader::Integer(
                m["after_days_hundredths"], "measurement.after_days_hundredths",
                static_cast<int>(kMinAfterCentiDays), static_cast<int>(kMaxAfterCentiDays));
            plan.measuredOn = Reader::String(m["date"], "measurement.date");
            if (!IsMeasurementDate(plan.measuredOn)) {
                // TRANSLATORS: {1} is "the measurement's date".
                throw Refusal{PlanFieldMessage("measurement.date",
                                               dk::Tr("{1} is not a date written YYYY-MM-DD"))};
            }
        }
        // Plans written before cameras had names and recording: all day, unnamed.
        if (j.contains("cameras")) {
            const Json& cameras = j["cameras"];
            if (!cameras.is_array() || cameras.size() != plan.cameras.size()) {
                // TRANSLATORS: {1} is "the cameras"; {2} is how many a plan holds (16).
                throw Refusal{PlanFieldMessage("cameras", dk::Tr("{1} are not a list of {2}"),
                                               {std::to_string(plan.cameras.size())})};
            }
            for (std::size_t i = 0; i < plan.cameras.size(); ++i)
                plan.cameras[i] = Reader::Camera(cameras[i], "cameras[" + std::to_string(i) + "]");
        }
        return {std::move(plan), {}};
    } catch (const Refusal& refusal) {
        return {std::nullopt, refusal.message};
    }
}

namespace {
constexpr std::string_view kBase64Url =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string ToBase64Url(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char ch : bytes) {
        buffer = (buffer << 8U) | static_cast<unsigned char>(ch);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += kBase64Url[(buffer >> static_cast<unsigned>(bits)) & 0x3FU];
        }
    }
    if (bits > 0) out += kBase64Url[(buffer << static_cast<unsigned>(6 - bits)) & 0x3FU];
    return out;
}

std::optional<std::string> FromBase64Url(std::string_view text) {
    if (text.size() % 4 == 1) return std::nullopt; // no length of bytes gives this
    std::string out;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char ch : text) {
        const auto at = kBase64Url.find(ch);
        if (at == std::string_view::npos) return std::nullopt;
        buffer = (buffer << 6U) | static_cast<std::uint32_t>(at);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> static_cast<unsigned>(bits)) & 0xFFU);
        }
    }
    // The bits left over are padding and must be zero, so each text has one reading.
    if ((buffer & ((1U << static_cast<unsigned>(bits)) - 1U)) != 0) return std::nullopt;
    return out;
}
} // namespace

std::string PlanToFragment(const Plan& plan) {
    return std::string(kPlanFragmentKey) + ToBase64Url(WritePlan(plan, true));
}

namespace {
// A fragment as the address bar or a chat program may hand it over, its %XX escapes
// decoded; nullopt for a "%" that starts no escape.
std::optional<std::string> PercentDecoded(std::string_view text) {
    const auto hex = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        const int high = i + 2 < text.size() ? hex(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hex(text[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}
} // namespace

bool CarriesPlan(std::string_view fragment) {
    if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
    const std::optional<std::string> decoded = PercentDecoded(fragment);
    const std::string_view text = decoded ? std::string_view(*decoded) : fragment;
    // "plan" and whatever follows: a damaged link says so instead of opening nothing.
    return text.starts_with(kPlanFragmentKey.substr(0, kPlanFragmentKey.size() - 1));
}

PlanReading PlanFromFragment(std::string_view fragment) {
    if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
    // A link holds a plan of a file's size at most: its document in Base64, each
    // character perhaps escaped as "%XX".
    constexpr std::size_t kMaxFragment =
        3 * (kPlanFragmentKey.size() + (dk::kMaxDocumentBytes + 2) / 3 * 4);
    // TRANSLATORS: said of a link whose plan is larger than a plan file may be.
    const std::string_view larger = dk::Tr("link: the plan in it is larger than 1 MiB");
    if (fragment.size() > kMaxFragment) return {std::nullopt, std::string(larger)};
    const std::optional<std::string> decoded = PercentDecoded(fragment);
    const std::string damaged(dk::Tr("link: the plan in it is damaged"));
    if (!decoded) return {std::nullopt, damaged};
    const std::string_view text = *decoded;
    if (text.substr(0, kPlanFragmentKey.size()) != kPlanFragmentKey) {
        return {std::nullopt, std::string(dk::Tr("link: it carries no plan"))};
    }
    const std::optional<std::string> document = FromBase64Url(text.substr(kPlanFragmentKey.size()));
    if (document && document->size() > dk::kMaxDocumentBytes) {
        return {std::nullopt, std::string(larger)};
    }
    // A link's document is written on one line with nothing round it: bytes before or
    // after it (a character too many at the end of the link) make it another text.
    if (!document || document->empty() || document->front() != '{' || document->back() != '}') {
        return {std::nullopt, damaged};
    }
    return ReadPlan(*document);
}

} // namespace rpc

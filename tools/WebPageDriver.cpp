// The web page's driver for rpc-drive's script runner, built for Node: each action
// and each reading goes to the page driver in JavaScript (web-drive/lib/page-driver.mjs,
// Playwright on headless Chromium), and the runner waits for its answer. So the web
// face reads scripts with the same runner, checks, messages and exit statuses as the
// others.
#include "Dialog.h"
#include "Driver.h"
#include "Files.h"
#include "Language.h"
#include "RPCApp.h"
#include "ScriptRunner.h"
#include "res/Resource.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// The JavaScript is kept as written: the macros pass it on token by token.
// clang-format off
// One request to the page driver (Module.page) and its answer, both JSON.
EM_ASYNC_JS(char*, rpc_page_call, (const char* request), {
    const answer = JSON.stringify(await Module.page.call(JSON.parse(UTF8ToString(request))));
    const size = lengthBytesUTF8(answer) + 1;
    const text = _malloc(size);
    stringToUTF8(answer, text, size);
    return text;
});

// What the run printed on its standard output and standard error, as bytes.
EM_JS(void, rpc_page_output, (const char* out, int outLength, const char* err, int errLength), {
    Module.page.output(HEAPU8.slice(out, out + outLength), HEAPU8.slice(err, err + errLength));
});
// clang-format on

namespace rpc::drive {

namespace {

using Json = nlohmann::json;

Json Call(const Json& request) {
    char* text = rpc_page_call(request.dump().c_str());
    Json answer = Json::parse(text);
    std::free(text);
    if (answer.is_object() && answer.contains("error")) {
        throw std::runtime_error(answer["error"].get<std::string>());
    }
    return answer;
}

ActionResult ResultOf(const Json& answer) {
    const auto name = answer.get<std::string>();
    if (name == "done") return ActionResult::Done;
    if (name == "wrongKind") return ActionResult::WrongKind;
    if (name == "hidden") return ActionResult::Hidden;
    if (name == "disabled") return ActionResult::Disabled;
    if (name == "badIndex") return ActionResult::BadIndex;
    return ActionResult::UnknownControl;
}

// A key as Playwright names it: "Shift+Tab", "Control+c".
std::string KeyName(std::uint32_t vk, unsigned mods) {
    std::string name;
    if ((mods & dk::mod::kCtrl) != 0) name += "Control+";
    if ((mods & dk::mod::kAlt) != 0) name += "Alt+";
    if ((mods & dk::mod::kShift) != 0) name += "Shift+";
    switch (vk) {
    case dk::VK_TAB:
        return name + "Tab";
    case dk::VK_RETURN:
        return name + "Enter";
    case dk::VK_ESCAPE:
        return name + "Escape";
    case dk::VK_SPACE:
        return name + "Space";
    case dk::VK_LEFT:
        return name + "ArrowLeft";
    case dk::VK_RIGHT:
        return name + "ArrowRight";
    case dk::VK_UP:
        return name + "ArrowUp";
    case dk::VK_DOWN:
        return name + "ArrowDown";
    case dk::VK_INSERT:
        return name + "Insert";
    case dk::VK_DELETE:
        return name + "Delete";
    case dk::VK_APPS:
        return name + "ContextMenu";
    case dk::VK_HOME:
        return name + "Home";
    case dk::VK_END:
        return name + "End";
    default:
        if (vk >= dk::VK_F1 && vk < dk::VK_F1 + 12) {
            name += 'F';
            name += std::to_string(vk - dk::VK_F1 + 1);
            return name;
        }
        // Letters and digits: the key that types the character without Shift.
        return name + static_cast<char>(vk >= 'A' && vk <= 'Z' ? vk - 'A' + 'a' : vk);
    }
}

class WebPageDriver : public Driver {
  public:
    [[nodiscard]] std::vector<int> Identifiers() const override {
        return Call({{"op", "identifiers"}}).get<std::vector<int>>();
    }
    [[nodiscard]] bool Exists(int id) const override {
        return Call({{"op", "exists"}, {"id", id}}).get<bool>();
    }
    [[nodiscard]] ControlSnapshot State(int id) const override {
        const Json j = Call({{"op", "state"}, {"id", id}});
        ControlSnapshot s;
        s.id = j.at("id").get<int>();
        s.kind = j.at("kind").get<std::string>();
        s.visible = j.at("visible").get<bool>();
        s.enabled = j.at("enabled").get<bool>();
        s.text = j.at("text").get<std::string>();
        s.checked = j.at("checked").get<int>();
        s.sel = j.at("sel").get<int>();
        s.items = j.at("items").get<std::vector<std::string>>();
        // A list view's headings and rows of cell texts.
        if (j.contains("columns")) s.columns = j.at("columns").get<std::vector<std::string>>();
        if (j.contains("rows")) s.rows = j.at("rows").get<std::vector<std::vector<std::string>>>();
        return s;
    }
    [[nodiscard]] DialogSnapshot Dialog() const override {
        const Json j = Call({{"op", "dialog"}});
        DialogSnapshot d;
        d.caption = j.at("caption").get<std::string>();
        d.open = j.at("open").get<bool>();
        // Pairs of a name and a value, in the table's order.
        d.values = j.at("values").get<std::vector<std::pair<std::string, int>>>();
        d.figuresCurrent = j.at("figuresCurrent").get<bool>();
        return d;
    }
    ActionResult Click(int id) override { return ResultOf(Call({{"op", "click"}, {"id", id}})); }
    ActionResult Select(int id, int index) override {
        return ResultOf(Call({{"op", "select"}, {"id", id}, {"index", index}}));
    }
    ActionResult Type(int id, const std::string& text) override {
        return ResultOf(Call({{"op", "type"}, {"id", id}, {"text", text}}));
    }
    void Key(std::uint32_t virtualKey, unsigned mods) override {
        Call({{"op", "key"}, {"key", KeyName(virtualKey, mods)}});
    }
    ActionResult Chars(const std::string& text) override {
        return ResultOf(Call({{"op", "chars"}, {"text", text}}));
    }
    void Wheel(int id, int notches) override {
        Call({{"op", "wheel"}, {"id", id}, {"notches", notches}});
    }
    void Close() override { Call({{"op", "close"}}); }
    [[nodiscard]] std::vector<MenuBarSnapshot> MenuBar() const override {
        std::vector<MenuBarSnapshot> bar;
        for (const Json& group : Call({{"op", "menuBar"}})) {
            bar.push_back({group.at("title").get<std::string>(),
                           group.at("items").get<std::vector<std::string>>()});
        }
        return bar;
    }
    void SetPaper(bool letter) override { Call({{"op", "paper"}, {"letter", letter}}); }
    [[nodiscard]] std::optional<std::string> CloseQuestion() const override {
        auto question = Call({{"op", "closeQuestion"}}).get<std::string>();
        if (question.empty()) return std::nullopt;
        return question;
    }
    void AnswerClose(dk::CloseAnswer answer) override {
        Call({{"op", "answerClose"}, {"answer", static_cast<int>(answer)}});
    }
    [[nodiscard]] std::optional<MenuSnapshot> OpenMenu() const override {
        const Json j = Call({{"op", "menu"}});
        if (j.is_null()) return std::nullopt;
        MenuSnapshot menu;
        for (const Json& item : j.at("items")) {
            menu.items.push_back({item.at("label").get<std::string>(),
                                  item.at("shortcut").get<std::string>(),
                                  item.at("enabled").get<bool>()});
        }
        menu.highlighted = j.at("highlighted").get<int>();
        return menu;
    }
    [[nodiscard]] std::string Clipboard() const override {
        return Call({{"op", "clipboard"}}).get<std::string>();
    }
    bool Command(int commandId) override {
        return Call({{"op", "command"}, {"command", commandId}}).get<bool>();
    }
    void AnswerFile(std::optional<std::string> path) override {
        Call({{"op", "answerFile"}, {"path", path ? Json(*path) : Json()}});
    }
    [[nodiscard]] std::vector<std::string> TakeMessages() override {
        const Json j = Call({{"op", "messages"}});
        auto shown = j.at("shown").get<std::vector<std::string>>();
        // A file the user could not pick, as a file dialog says.
        if (const Json& unreadable = j.at("unreadable"); !unreadable.is_null()) {
            // The reason comes in the kit's English words ("no such file").
            shown.push_back(dk::CannotBeOpenedMessage(
                unreadable.at("path").get<std::string>(),
                std::string(dk::TrC("file error", unreadable.at("reason").get<std::string>()))));
        }
        return shown;
    }
    // The page opened anew at an address (a link's fragment included), as a user follows
    // the link; the script goes on there.
    std::optional<std::string> OpenAddress(const std::string& url) override {
        if (!url.starts_with("http://") && !url.starts_with("https://")) return std::nullopt;
        return Call({{"op", "openLink"}, {"url", url}}).get<std::string>();
    }
};

} // namespace

} // namespace rpc::drive

// Runs a script (bytes) on the page; returns the exit status, and hands over what the
// run printed. A failure of the page driver itself ends the run with status 1. The
// runner reads the page in the language the page was asked for (lang: its code): the
// planner's notes and the messages it composes are in it.
extern "C" EMSCRIPTEN_KEEPALIVE int rpc_web_drive_run(const char* script, std::size_t length,
                                                      const char* lang) {
    rpc::CRPCApp app;
    app.UseLanguage(std::vector<std::string>{lang});
    std::istringstream in(std::string(script, length));
    std::ostringstream out;
    std::ostringstream err;
    int rc = 1;
    try {
        rpc::drive::WebPageDriver driver;
        rc = rpc::drive::RunScript(in, out, err, driver);
    } catch (const std::exception& e) {
        err << "web-drive: " << e.what() << '\n';
    }
    const std::string printed = out.str();
    const std::string messages = err.str();
    rpc_page_output(printed.data(), static_cast<int>(printed.size()), messages.data(),
                    static_cast<int>(messages.size()));
    return rc;
}

// Writes the dialog as the page shows it at start, for the build to put into the
// page: the same application object and dialog as the page's program, run up to its
// starting state, then its markup.
//   rpc-prerender.js DIR   writes DIR/dialog.html (the dialog element's content),
//                          DIR/dialog.css (its places), DIR/dialog.sig (the markup's
//                          signature), DIR/caption.txt (the caption, as HTML text)
//                          DIR/dialog_signature.h (the signature for the page's
//                          program, which takes these controls over as they are)
//                          and DIR/words.json (the texts that differ in each
//                          language, by control, for the page's first paint)
#include "AccessibleNames.h"
#include "Catalogues.h"
#include "Markup.h"
#include "PageOutline.h"
#include "RPCApp.h"
#include "RPCDlg.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

bool WriteFile(const std::string& path, std::string_view text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

// The dialog's starting texts in each offered language where they differ from the
// English ones, by the control's index in the markup (data-i): {"de": {"73": {"t":
// "BERECHNEN"}, "120": {"o": ["Maximal", ...]}}}.
std::string WordsOf(rpc::CRPCApp& app, const dk::Window& english) {
    nlohmann::ordered_json words = nlohmann::ordered_json::object();
    for (const dk::LanguageEntry& entry : rpc::OfferedLanguages()) {
        const std::string code(entry.code);
        app.UseLanguage(std::vector<std::string>{code});
        rpc::CRPCDlg dlg;
        if (!dlg.Create()) continue;
        const std::vector<dk::ControlState>& ours = english.Controls();
        const std::vector<dk::ControlState>& theirs = dlg.GetWindow().Controls();
        nlohmann::ordered_json language = nlohmann::ordered_json::object();
        for (std::size_t i = 0; i < ours.size() && i < theirs.size(); ++i) {
            nlohmann::ordered_json control = nlohmann::ordered_json::object();
            if (theirs[i].text != ours[i].text) control["t"] = theirs[i].text;
            if (theirs[i].items != ours[i].items) control["o"] = theirs[i].items;
            if (!control.empty()) language[std::to_string(i)] = std::move(control);
        }
        words[code] = std::move(language);
    }
    app.UseLanguage(std::vector<std::string>{"en"});
    return words.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

class PrerenderHost : public dk::ModalHost {
  public:
    PrerenderHost(std::string dir, rpc::CRPCApp& app) : m_dir(std::move(dir)), m_app(app) {}

    void RunModalLoop(dk::CDialog& dialog) override {
        const dk::Window& window = dialog.GetWindow();
        const dk::web::DialogMarkup markup =
            dk::web::DialogMarkupOf(window, &rpc::AccessibleNameOf, rpc::PageOutline());
        std::string caption;
        dk::web::AppendHtmlText(caption, window.Caption());
        m_ok = WriteFile(m_dir + "/dialog.html", markup.html) &&
               WriteFile(m_dir + "/dialog.css", markup.css) &&
               WriteFile(m_dir + "/dialog.sig", markup.signature) &&
               WriteFile(m_dir + "/caption.txt", caption) &&
               WriteFile(m_dir + "/words.json", WordsOf(m_app, window)) &&
               WriteFile(m_dir + "/dialog_signature.h",
                         "// Written by rpc-prerender: the signature of the dialog's markup that\n"
                         "// the build writes into the page.\n"
                         "#pragma once\n"
                         "namespace rpc {\n"
                         "inline constexpr char kPrerenderedSignature[] = \"" +
                             markup.signature + "\";\n}\n");
    }

    [[nodiscard]] bool Ok() const { return m_ok; }

  private:
    std::string m_dir;
    rpc::CRPCApp& m_app;
    bool m_ok = false;
};

} // namespace

rpc::CRPCApp theApp;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: rpc-prerender DIR\n", stderr);
        return 2;
    }
    PrerenderHost host(argv[1], theApp);
    theApp.Run(host);
    if (!host.Ok()) {
        std::fprintf(stderr, "rpc-prerender: %s: cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}

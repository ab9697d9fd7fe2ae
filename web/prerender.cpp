// Writes the dialog as the page shows it at start, for the build to put into the
// page: the same application object and dialog as the page's program, run up to its
// starting state, then its markup.
//   rpc-prerender.js DIR   writes DIR/dialog.html (the dialog element's content),
//                          DIR/dialog.css (its places), DIR/dialog.sig (the markup's
//                          signature), DIR/caption.txt (the caption, as HTML text)
//                          and DIR/dialog_signature.h (the signature for the page's
//                          program, which takes these controls over as they are)
#include "AccessibleNames.h"
#include "Markup.h"
#include "PageOutline.h"
#include "RPCApp.h"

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

class PrerenderHost : public dk::ModalHost {
  public:
    explicit PrerenderHost(std::string dir) : m_dir(std::move(dir)) {}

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
    bool m_ok = false;
};

} // namespace

rpc::CRPCApp theApp;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: rpc-prerender DIR\n", stderr);
        return 2;
    }
    PrerenderHost host(argv[1]);
    theApp.Run(host);
    if (!host.Ok()) {
        std::fprintf(stderr, "rpc-prerender: %s: cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}

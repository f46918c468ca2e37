// The sizing tool's preview memory: the real program's windows on a real X
// server (run it through bench/run.sh). The preview is stretched to 400
// sizes, as when the player drags both scroll bars through 400 positions,
// and the process's resident size is shown before, after, and once the
// preview is back at its first size (goal: back within 2 MB of the start).
#include "frontend/frmLoading.h"
#include "frontend/frmSplash.h"
#include "toolkit/Program.h"
#include "toolkit/RealServices.h"
#include "toolkit/Services.h"
#include "tools/frmSizing.h"

#include <QApplication>

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace {

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void previewAt(FrmSizing &sizing, int width, int height)
{
    sizing.ui().hsbWidth.setValue(width);
    sizing.ui().vsbHeight.setValue(height);
    QApplication::processEvents(); // the preview repainted at its new size
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    setServices(makeRealServices());
    if (argc > 1)
        Program::setFolder(QString::fromLocal8Bit(argv[1]));
    Program::Dispatch([] { frmLoading().Load(); });
    if (!frmSplash().isVisible()) {
        std::fprintf(stderr, "the splash menu did not come up\n");
        return 1;
    }
    FrmSizing &sizing = frmSizing();
    Program::Dispatch([&] {
        sizing.Show();
        sizing.mnuKind_Click(0); // the apple
        previewAt(sizing, 1000, 1000);
    });
    const double before = residentMegabytes();
    Program::Dispatch([&] {
        for (int i = 1; i <= 400; ++i)
            previewAt(sizing, 500 + (i * 37) % 1500, 500 + (i * 61) % 2500);
    });
    const double after = residentMegabytes();
    Program::Dispatch([&] { previewAt(sizing, 1000, 1000); });
    const double back = residentMegabytes();
    std::printf("sizing preview at 400 sizes: resident %.1f MB before, %.1f MB after (+%.1f MB),"
                " %.1f MB back at the first size   (goal: within 2 MB of before)\n",
                before, after, after - before, back);
    std::fflush(stdout);
    std::_Exit(0);
}

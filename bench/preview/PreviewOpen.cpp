// Times the preview window on a large plan: making the preview from the plan, opening the
// window until it has painted, and scrolling to the last row and painting again.
//   preview-open [FILES [FOLDERS]]      (default 200000 files in 1000 folders)
// Prints one line per step with its seconds. bench/preview.sh builds and runs it.

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dialogs/PlanPreview.h"
#include "qt/CPreviewDialog.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const long files = argc > 1 ? std::atol(argv[1]) : 200'000;
    const long folders = argc > 2 ? std::atol(argv[2]) : 1'000;
    if (files <= 0 || folders <= 0) return 2;

    kelvex::Plan plan;
    plan.reserve(static_cast<std::size_t>(files));
    for (long index = 0; index < files; ++index) {
        kelvex::PlannedAction action;
        action.directory = "project/folder_" + std::to_string(index % folders);
        action.name = "part_" + std::to_string(index) + ".prt." + std::to_string(1 + index % 9);
        action.facts.size = 1000 + static_cast<std::uint64_t>(index % 5000);
        action.facts.lastWriteTime = 1'780'000'000 + index;
        plan.push_back(std::move(action));
    }

    QElapsedTimer clock;
    clock.start();
    const kelvex::PlanPreview preview(plan, "/srv/cad", kelvex::PlanPreview::Purpose::Remove);
    const double made = static_cast<double>(clock.nsecsElapsed()) / 1e9;

    clock.restart();
    kelvex::CPreviewDialog dialog(preview);
    dialog.show();
    dialog.grab();
    QApplication::processEvents();
    const double opened = static_cast<double>(clock.nsecsElapsed()) / 1e9;

    clock.restart();
    dialog.List()->scrollToBottom();
    dialog.grab();
    QApplication::processEvents();
    const double scrolled = static_cast<double>(clock.nsecsElapsed()) / 1e9;

    std::printf("files %ld, folders %ld\n", files, folders);
    std::printf("preview made      %.3f s\n", made);
    std::printf("window open       %.3f s\n", opened);
    std::printf("scrolled to end   %.3f s\n", scrolled);
    return 0;
}

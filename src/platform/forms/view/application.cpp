#include "platform/forms/view/application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#include <clocale>

#include "platform/forms/view/theme.h"

namespace orvak::forms::detail {
namespace {

QIcon programIcon() {
    QPixmap pixmap{64, 64};
    pixmap.fill(Qt::transparent);
    QPainter painter{&pixmap};
    theme::drawLogo(painter, pixmap.rect());
    painter.end();
    return pixmap;
}

void speakPortuguese(QApplication& application) {
    const QLocale brazil{QLocale::Portuguese, QLocale::Brazil};
    QLocale::setDefault(brazil);
    auto* translator = new QTranslator{&application};
    if (translator->load(brazil, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

}  // namespace

bool hasDisplay() {
    if (QSysInfo::kernelType() != "linux") return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

void startApplication(bool offscreen) {
    if (QCoreApplication::instance()) return;
    // Qt keeps these for as long as the process lives. The application is never destroyed, so that no window or
    // font can outlive it.
    static char name[] = "orvak-e";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* arguments[]{name, option, platform, nullptr};
    static int count = offscreen || !hasDisplay() ? 3 : 1;
    // Offscreen, what Qt has to say about the desktop session is only noise.
    if (count > 1) qSetMessagePattern("%{if-critical}%{message}%{endif}%{if-fatal}%{message}%{endif}");
    auto* application = new QApplication{count, arguments};

    std::setlocale(LC_NUMERIC, "C");  // Qt has just taken the user's, which would put commas into files.
    QApplication::setApplicationName("ORVAK-e");
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle("Fusion");
    QApplication::setPalette(theme::palette());
    QApplication::setFont(theme::font());
    if (offscreen) return;
    QApplication::setWindowIcon(programIcon());
    speakPortuguese(*application);
}

}  // namespace orvak::forms::detail

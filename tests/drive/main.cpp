#include "player.h"

#include "launcher/application.h"
#include "launcher/program.h"

#include <QCommandLineParser>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace {

/// The databases of a run: `mysql://user:password@host:port/schema`, or with `?socket=PATH` in place of the host.
LauncherSettings settingsOf(const QString &server)
{
    const QUrl url(server);
    ServerAddress address;
    address.host = url.host();
    address.port = std::max(url.port(), 0);
    address.user = url.userName();
    address.password = url.password();
    address.schema = url.path().mid(1);
    address.socket = url.query().startsWith(u"socket=") ? url.query().mid(7) : QString();
    LauncherSettings settings;
    settings.server = address;
    return settings;
}

/// Standard error is for what is wrong with a script: what the display that is none cannot do does not belong there.
void printComplaint(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (!text.startsWith(u"This plugin does not support") && !text.startsWith(u"QStandardPaths: "))
        fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

int play(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QCommandLineParser parser;
    const QCommandLineOption data("data", {}, "DIR");
    const QCommandLineOption server("server", {}, "URL");
    const QCommandLineOption app("app", {}, "DIR");
    parser.addOptions({data, server, app});
    if (!parser.parse(arguments) || parser.positionalArguments().size() != 1) {
        err << "usage: fbt-drive [--data DIR] [--server URL] [--app DIR] SCRIPT\n";
        return 2;
    }
    QFile script(parser.positionalArguments().constFirst());
    if (!script.open(QIODevice::ReadOnly)) {
        err << "The script " << script.fileName() << " cannot be read.\n";
        return 2;
    }
    const QTemporaryDir scratch;
    const auto folder = [&](const QCommandLineOption &option, const char *name) {
        return parser.isSet(option) ? parser.value(option) : scratch.filePath(QLatin1String(name));
    };
    // The settings lie with the application folder: a run never touches those of the user.
    const QString settingsFile = folder(app, "app") + "/pelkfbt.ini";
    QString why;
    const std::optional<LauncherSettings> settings =
        parser.isSet(server) ? settingsOf(parser.value(server)) : ReadLauncherSettings(settingsFile, &why);
    Program program({folder(app, "app"), folder(data, "db"), settingsFile}, settings.value_or(LauncherSettings()));
    if (!settings || !program.start(&why)) {
        err << why << '\n';
        return 1;
    }
    Player player(ParseScript(QString::fromUtf8(script.readAll())), program, out, err);
    QObject::connect(&player, &Player::finished, qApp, [&player] { QCoreApplication::exit(player.exitCode()); });
    player.begin();
    QApplication::exec();
    program.stop();
    return player.exitCode();
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(u"offscreen")) // which may name a size of its own
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(printComplaint);
    Application application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false); // a script may go on when the program's window is closed
    return play(QCoreApplication::arguments());
}

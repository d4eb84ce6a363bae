#include "player.h"

#include "context/modbase.h"
#include "launcher/application.h"
#include "launcher/modulelibrary.h"
#include "launcher/options.h"
#include "launcher/program.h"
#include "suite/report/repview.h"

#include <QCommandLineParser>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace {

/// The real program, as the launcher runs it, behind the commands of a script.
class RunningProgram : public DrivenProgram
{
public:
    explicit RunningProgram(Program &program)
        : m_program(program)
    {
    }

    void showMain() override { m_program.show(); }

    bool writeReport(const QString &path) override
    {
        const auto *viewer = dynamic_cast<RepView *>(Reporter);
        if (viewer == nullptr || viewer->asText().isEmpty())
            return false;
        if (path.endsWith(u".pdf"))
            return viewer->writePdf(path);
        QFile file(path);
        const QByteArray text = (path.endsWith(u".html") ? viewer->asHtml() : viewer->asText()).toUtf8();
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    }

private:
    Program &m_program;
};

/// The databases of a run: `mysql://user:password@host:port/schema`, or with `?socket=PATH` in place of the host.
LauncherSettings settingsOf(const QString &server)
{
    LauncherSettings settings;
    const QUrl url(server);
    ServerAddress address;
    address.host = url.host();
    address.port = std::max(url.port(), 0);
    address.user = url.userName();
    address.password = url.password();
    address.schema = url.path().mid(1);
    if (url.query().startsWith(u"socket="))
        address.socket = url.query().mid(7);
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
    const QCommandLineOption data(QStringLiteral("data"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption server(QStringLiteral("server"), QString(), QStringLiteral("URL"));
    const QCommandLineOption app(QStringLiteral("app"), QString(), QStringLiteral("DIR"));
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
    const QString settingsFile = folder(app, "app") + QStringLiteral("/pelkfbt.ini");
    QString why;
    const std::optional<LauncherSettings> settings =
        parser.isSet(server) ? settingsOf(parser.value(server)) : ReadLauncherSettings(settingsFile, &why);
    Program program(
        {folder(app, "app"), folder(data, "db"), settingsFile, DeliveredFolder(), ModuleLibrary::usualPath()},
        settings.value_or(LauncherSettings()));
    if (!settings || !program.start(&why)) {
        err << why << '\n';
        return 1;
    }
    RunningProgram running(program);
    Player player(ParseScript(QString::fromUtf8(script.readAll())), running, out, err);
    QObject::connect(&player, &Player::finished, qApp, [&player] { QCoreApplication::exit(player.exitCode()); });
    player.begin();
    QApplication::exec();
    program.stop();
    return player.exitCode();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(printComplaint);
    Application application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false); // a script may go on when the program's window is closed
    return play(QCoreApplication::arguments());
}

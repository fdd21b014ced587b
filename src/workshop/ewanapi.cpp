/*
 * Runs the external program ewanapi.exe and brings its results back into the workshop's data. A
 * start builds the argument list from the request, the user's login and the private temporary
 * folder, then launches the program detached, so nothing here waits for it. The read functions are
 * called afterwards: where an error file is named they check and delete it first, then parse the
 * job order or parts list. Job order positions go through a stored procedure one by one. The
 * program folder is kept both in the user's profile and in a static value, and the launching
 * function is replaceable.
 */
#include "workshop/ewanapi.h"

#include "base/advutils.h"
#include "base/cp1250.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "framework/textfile.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QVBoxLayout>

namespace {

const char ewProgram[] = "ewanapi.exe";
const char ewSection[] = "VNKINI_STORE";
const char ewFolderKey[] = "eEwanpiPath";
const char ewLauncherKey[] = "eEwanapiLauncher";

QString ewText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Decodes line by line, so a file may hold UTF-8 or CP1250 text.
QString ewLine(Text_File &file)
{
    return DecodeUtf8OrCp1250(file.ReadLine());
}

// The user's EWANET login of the start-up data.
QString ewLogin(const char *key)
{
    // Without a data module the login is empty, and EwanApiArguments then leaves out the login
    // switches.
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? JsonReadVar(JsonReadVar(dm->InitData(), QStringLiteral("logged_user_data")), QLatin1String(key))
                    .toString()
              : QString();
}

// Holds the last known folder for the life of the process; EwanApiFolder falls back on it when the
// profile has none.
QString &ewFolderValue()
{
    static QString folder;
    return folder;
}

TEwanApiStarter &ewStarter()
{
    // startDetached returns once the process is launched, so true says nothing about the program's
    // own result. The empty working directory lets the child inherit the current one.
    static TEwanApiStarter starter = [](const QString &program, const QStringList &arguments) {
        return QProcess::startDetached(program, arguments, QString());
    };
    return starter;
}

// The error file's report; false (after its message) when the program failed.
bool ewCheckErrorFile(const QString &fileName)
{
    // Only the first line matters. The inner block ends the Text_File before the removal, because
    // Windows refuses to delete a file that is still open.
    QByteArray line;
    {
        Text_File file(fileName, false);
        file.ReadLine(line);
    }
    // Removed before the line is evaluated, so a report is used once, even when the number in it
    // cannot be converted and an exception leaves this function.
    QFile::remove(fileName);
    const int number = EwanApiErrorNumber(line);
    if (number == 0)
        return true;
    AppMessageDlg(FormatB(GetLangText(EwanApiErrorTextId(number), QStringLiteral("EWANAPI hiba: %s")),
                          {QString::number(number)}),
                  mtError, mbOK);
    return false;
}

} // namespace

// Reads records that start with a type line: 01 is the header, 03 a labour position, 04 the
// warranty data. Other lines are skipped one at a time. The caller must already have consumed the
// file's first line. A header error ends the parsing, but positions read before it stay in the
// result.
TEwanJobOrder ParseEwanJobOrder(Text_File &file, const QString &vin, QChar decimalSeparator)
{
    TEwanJobOrder order;
    while (!file.Eof) {
        const QString type = ewLine(file);
        if (type == u"#joborder complete#")
            break;
        if (type == u"01") {
            QStringList header;
            for (int i = 0; i < 14 && !file.Eof; ++i) {
                // A last line without a line end still counts when it has text; an empty read at
                // the end of the file does not, so a cut-off header stays below 14 entries.
                const QString line = ewLine(file);
                if (!file.Eof || !line.isEmpty())
                    header << line;
            }
            if (header.size() < 14)
                order.headerErrorTextId = 1011802;
            else if (vin.left(header.at(3).size()) != header.at(3))
                order.headerErrorTextId = 1011801;
            else if (header.at(4) != u"00")
                order.headerErrorTextId = 1011838;
            if (order.headerErrorTextId != 0)
                break;
        } else if (type == u"03") {
            // Ten entries are appended whatever the file holds, so the fixed indexes below stay in
            // range even for a record cut short.
            QStringList l;
            for (int i = 0; i < 10; ++i)
                l << ewLine(file);
            TEwanLabourPosition p;
            const QString time = l.at(3);
            // Only a three-character time of an "R" line is taken, the last character being the
            // decimal: "012" becomes "01.2" and "125" becomes "12.5" with a point as separator.
            // Everything else, " ZM" included, counts as "0".
            if (l.at(5) == u"R" && time.size() == 3 && time != u" ZM") {
                p.time = time.left(2) + decimalSeparator + time.at(2);
                // Drops one of two leading zeros: "005" gives "00.5" and then "0.5".
                if (p.time.startsWith(QLatin1String("00")))
                    p.time.remove(0, 1);
            } else {
                p.time = QStringLiteral("0");
            }
            QString number = l.at(0) + l.at(1) + l.at(2);
            // Builds the 2-4-2 form. Ten characters lose their first two, so "0012345678" becomes
            // "12345678" and then "12-3456-78". A number that already has a hyphen is kept as it
            // came.
            if (!number.contains(u'-')) {
                if (number.size() == 10)
                    number.remove(0, 2);
                number = number.mid(0, 2) + u'-' + number.mid(2, 4) + u'-' + number.mid(6, 2);
            }
            p.number = number;
            p.description = l.at(6).trimmed();
            if (!l.at(7).isEmpty())
                p.description += u' ' + l.at(7).trimmed();
            order.positions << p;
        } else if (type == u"04") {
            // The three reads depend on their order: first the review flag, then the two halves of
            // the code. The first half is read in a statement of its own so that the halves cannot
            // be swapped.
            order.manualReview = ewLine(file) == u"1";
            const QString first = ewLine(file).trimmed();
            order.warrantyCode = first + ewLine(file).trimmed();
        }
    }
    return order;
}

// Skips the first line, then takes each line as number|description|quantity. The three lists grow
// together, so one index names the same part in all of them.
TEwanPartsList ParseEwanPartsList(Text_File &file)
{
    TEwanPartsList list;
    file.ReadLine();
    while (!file.Eof) {
        const QString line = ewLine(file);
        // Tells the empty read at the end of the file from a last line without a line end, which
        // is still a part.
        if (file.Eof && line.isEmpty())
            break;
        const QStringList fields = line.split(u'|');
        // Missing fields come back empty instead of running past the list.
        const auto field = [&fields](int i) { return i < fields.size() ? fields.at(i).trimmed() : QString(); };
        list.numbers << field(0);
        list.descriptions << field(1);
        // Quantities leave with a decimal point whatever the file used: "1,5" becomes "1.5".
        list.quantities << field(2).replace(u',', u'.');
    }
    return list;
}

// Returns 0 for success, which covers a line without the prefix as well as "ERROR:0". "ERROR:
// -102" gives -102. Text after the prefix that is no whole number throws EConvertError.
int EwanApiErrorNumber(const QByteArray &firstLine)
{
    const QString line = DecodeUtf8OrCp1250(firstLine);
    if (!line.startsWith(QLatin1String("ERROR:")))
        return 0;
    const QString rest = line.mid(6).trimmed();
    bool ok = false;
    const int number = rest.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(rest));
    return number;
}

int EwanApiErrorTextId(int number)
{
    static const QList<QPair<int, int>> map{{-1, 1011804},   {-101, 1011805}, {-102, 1011806}, {-103, 1011808},
                                            {-104, 1011809}, {-105, 1011810}, {-106, 1011811}, {-109, 1011812},
                                            {-110, 1011813}, {-111, 1011814}, {-112, 1011815}, {-114, 1011816}};
    for (const auto &[n, id] : map)
        if (n == number)
            return id;
    // The general message for a number that the table does not list; the caller puts the number
    // itself into the text.
    return 1011823;
}

// Builds the arguments as a list, so a value with spaces stays one argument. tempFolder must end
// with a separator, since file names are appended to it directly.
QStringList EwanApiArguments(const TEwanApiStart &s, const QString &tempFolder)
{
    // A ready list wins over the text form, because splitting at spaces would tear an argument
    // that contains one.
    QStringList args = s.modeArgumentList.isEmpty() ? s.modeArguments.split(u' ', Qt::SkipEmptyParts)
                                                    : s.modeArgumentList;
    args << QStringLiteral("-V") << s.vin << QStringLiteral("-application") << s.application;
    if (!s.dataSwitch.trimmed().isEmpty()) {
        // The data file may carry switches of its own after its name ("shoppinglist.xfr -c").
        QStringList data = s.dataFile.split(u' ', Qt::SkipEmptyParts);
        args << s.dataSwitch.trimmed();
        // "shoppinglist.xfr -c" gives the folder plus "shoppinglist.xfr" and then "-c".
        // takeFirst() must run before the rest is appended; the << chain is evaluated from left to
        // right, which keeps the name from appearing twice.
        if (!data.isEmpty())
            args << tempFolder + data.takeFirst() << data;
    }
    if (!s.errorFile.isEmpty())
        args << QStringLiteral("-err") << tempFolder + s.errorFile;
    // The login is passed only as a complete pair; a user name without a password is left out.
    if (!s.userName.isEmpty() && !s.password.isEmpty())
        args << QStringLiteral("-userid") << s.userName << QStringLiteral("-userpwd") << s.password;
    return args;
}

// For display only: the password is replaced by as many asterisks as it has characters, and values
// with spaces are not quoted, so the line cannot be split back into arguments.
QString EwanApiParameterLine(const TEwanApiStart &start, const QString &tempFolder)
{
    TEwanApiStart shown = start;
    if (!shown.password.isEmpty())
        shown.password = QString(shown.password.size(), u'*');
    return EwanApiArguments(shown, tempFolder).join(u' ');
}

QString EwanApiFolder()
{
    // The setting is the user's: it is read again each time, so that another login in the
    // same program (or a change made elsewhere) is not answered with an earlier folder.
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        const QString stored =
            dm->ProfileReadString(QLatin1String(ewSection), QLatin1String(ewFolderKey), QString());
        // An empty setting does not erase the folder known so far.
        if (!stored.isEmpty())
            ewFolderValue() = stored;
    }
    return ewFolderValue();
}

QString EwanApiLauncher()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->ProfileReadString(QLatin1String(ewSection), QLatin1String(ewLauncherKey), QString()).trimmed()
              : QString();
}

QString EwanApiTempFolder()
{
    return qiro::PrivateTempFolder();
}

// Returns the starter in force before, so that the caller can put it back. An empty starter does
// not restore the default: each start then ends with the message that the program could not be
// launched.
TEwanApiStarter SetEwanApiStarter(TEwanApiStarter starter)
{
    TEwanApiStarter previous = ewStarter();
    ewStarter() = starter ? std::move(starter) : TEwanApiStarter();
    return previous;
}

namespace {

// Declared ahead because both public start functions use it before its definition.
bool ewStartProgram(const TEwanApiStart &given);

} // namespace

bool StartEwanApi(QWidget *parent, const QString &vin, const QString &dataSwitch, const QString &dataFile,
                  const QString &errorFile, const QString &application, const QString &modeArguments)
{
    Q_UNUSED(parent);
    TEwanApiStart start;
    start.vin = vin;
    start.dataSwitch = dataSwitch;
    start.dataFile = dataFile;
    start.errorFile = errorFile;
    start.application = application;
    start.modeArguments = modeArguments;
    return ewStartProgram(start);
}

// Leaves the data switch and data file empty, so a start made this way passes no data file.
bool StartEwanApiWithArguments(QWidget *parent, const QString &vin, const QString &errorFile,
                               const QString &application, const QStringList &modeArguments)
{
    Q_UNUSED(parent);
    TEwanApiStart start;
    start.vin = vin;
    start.errorFile = errorFile;
    start.application = application;
    start.modeArgumentList = modeArguments;
    return ewStartProgram(start);
}

namespace {

bool ewStartProgram(const TEwanApiStart &given)
{
    // A lambda, because the folder may change between the checks: each call asks EwanApiFolder
    // again and so sees what the user has just chosen.
    const auto program = [] { return QDir(EwanApiFolder()).filePath(QLatin1String(ewProgram)); };
    if (EwanApiFolder().isEmpty() || !QFileInfo::exists(program())) {
        if (!ChooseEwanApiFolder(EwanApiFolder()))
            return false;
    }
    // Checked again after the choice, since the folder is read afresh from the profile and need
    // not be the one the dialog accepted.
    if (!QFileInfo::exists(program())) {
        AppMessageDlg(ewText(1011821, "Az ewanapi.exe nem található a megadott mappában!"), mtWarning, mbOK);
        return false;
    }
    const QString temp = EwanApiTempFolder();
    // Without the private folder the result files would have no place, so the start stops here.
    if (temp.isEmpty())
        return false;
    // A copy, so that the login is added here and not by the callers.
    TEwanApiStart start = given;
    start.userName = ewLogin("ewanet_username");
    start.password = ewLogin("ewanet_password");
    {
        QFile shell(temp + QStringLiteral("ewanapiShell.txt"));
        // Only a trace of the command line, with the password masked; when it cannot be written
        // the start goes on.
        if (shell.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            shell.write(EwanApiParameterLine(start, temp).toUtf8() + '\n');
    }
    // A Windows program runs through the launcher the user set; a native one directly.
    const QString launcher = EwanApiLauncher();
    QStringList arguments = EwanApiArguments(start, temp);
    QString command = program();
    if (!launcher.isEmpty()) {
        // The launcher becomes the command and the program's path its first argument, followed by
        // the unchanged rest. The executable check is skipped in this case, as the launcher only
        // has to be given the file.
        arguments.prepend(command);
        command = launcher;
    } else if (!QFileInfo(command).isExecutable()) {
        AppMessageDlg(ewText(1011818, "Az ewanapi nem indítható") + QStringLiteral(" : ") +
                          ewText(1011821, "Az ewanapi.exe nem található a megadott mappában!"),
                      mtWarning, mbOK);
        return false;
    }
    if (ewStarter() && ewStarter()(command, arguments))
        return true;
    AppMessageDlg(ewText(1011818, "Az ewanapi nem indítható") + QStringLiteral(" : ") +
                      ewText(1011826, "Az operációs rendszer nem tudta elindítani a programot."),
                  mtWarning, mbOK);
    return false;
}

} // namespace

// Reads what a finished run left behind. The error file must exist even after a success, and it is
// deleted once read, so a second call without a new run ends with the missing-file message. True
// means that the order file was processed; a header error is still reported to the user.
bool ReadEwanApiJobOrder(const QString &vin, const QString &jobOrderFile, const QString &errorFile,
                         QStringList &labourNumbers, QStringList &descriptions, QStringList &times,
                         QStringList &labourIds, QStringList &secondDescriptions, QString &warrantyCode,
                         bool &manualReview)
{
    const QString temp = EwanApiTempFolder();
    // Only plain names: the files stay inside the private folder.
    const QString errorPath = temp + QFileInfo(errorFile).fileName();
    const QString orderPath = temp + QFileInfo(jobOrderFile).fileName();
    if (!QFileInfo::exists(errorPath)) {
        AppMessageDlg(ewText(1011800, "Az ewanapi hibafájlja nem található!"), mtWarning, mbOK);
        return false;
    }
    labourNumbers.clear();
    descriptions.clear();
    times.clear();
    warrantyCode.clear();
    if (!ewCheckErrorFile(errorPath))
        return false;
    if (!QFileInfo::exists(orderPath)) {
        AppMessageDlg(ewText(1011803, "Az ewanapi eredményfájlja nem található!"), mtWarning, mbOK);
        return false;
    }
    TEwanJobOrder order;
    {
        Text_File file(orderPath, true);
        // The parser expects to start at a record type, so the first line is dropped here.
        file.ReadLine();
        order = ParseEwanJobOrder(file, vin, TFormatSettings::Current().DecimalSeparator);
    }
    manualReview = order.manualReview;
    warrantyCode = order.warrantyCode;
    for (const TEwanLabourPosition &p : order.positions) {
        TZRpcClientDBStoredProc sp;
        sp.SetSession(qiro::masterdata::RegisterSession());
        sp.SetStoredProcName(QStringLiteral("import_ewanet_labour"));
        QString hours = p.time;
        hours.replace(TFormatSettings::Current().DecimalSeparator, u'.');
        const QList<QPair<QString, QVariant>> in{{QStringLiteral("pcode"), p.number},
                                                 {QStringLiteral("pDESCR"), p.description},
                                                 {QStringLiteral("phour"), hours.toDouble()},
                                                 {QStringLiteral("pcommit"), QStringLiteral("y")}};
        // Inputs and outputs are all declared before the call, because the values are read back
        // from the same parameters afterwards.
        for (const auto &[name, value] : in)
            sp.ParamByName(name) = {name, qiro::ParamDataTypeOf(value), qiro::ParamType::Input, value};
        for (const char *out : {"odescr", "odescr1"})
            sp.ParamByName(QLatin1String(out)) = {QLatin1String(out), ftString, qiro::ParamType::Output, QVariant()};
        sp.ParamByName(QStringLiteral("plab_id")) = {QStringLiteral("plab_id"), ftInteger, qiro::ParamType::Output,
                                                     QVariant()};
        sp.ExecProc();
        // The number and time come from the file, whereas both descriptions and the id are the
        // procedure's answers.
        labourNumbers << p.number;
        times << p.time;
        descriptions << sp.ParamByName(QStringLiteral("odescr")).value.toString();
        secondDescriptions << sp.ParamByName(QStringLiteral("odescr1")).value.toString();
        labourIds << sp.ParamByName(QStringLiteral("plab_id")).value.toString();
    }
    // Shown after the import loop, so positions parsed before the header error have already been
    // passed to the procedure.
    if (order.headerErrorTextId != 0)
        AppMessageDlg(FormatB(GetLangText(order.headerErrorTextId,
                                          QStringLiteral("A munkalap nem a(z) %s járműhöz tartozik!")),
                              {vin}),
                      mtWarning, mbOK);
    // Deleted only after all positions were handled; the Text_File went out of scope above.
    QFile::remove(orderPath);
    return true;
}

// An empty errorFile skips the error check. The output lists are cleared only once that check has
// passed, so after a reported program error the caller's lists are unchanged.
bool ReadEwanApiResult(const QString &partsListFile, const QString &errorFile, QStringList &partNumbers,
                       QStringList &descriptions, QStringList &quantities)
{
    const QString temp = EwanApiTempFolder();
    if (!errorFile.isEmpty()) {
        const QString errorPath = temp + QFileInfo(errorFile).fileName();
        if (!QFileInfo::exists(errorPath)) {
            AppMessageDlg(ewText(1011800, "Az ewanapi hibafájlja nem található!"), mtWarning, mbOK);
            return false;
        }
        if (!ewCheckErrorFile(errorPath))
            return false;
    }
    partNumbers.clear();
    descriptions.clear();
    quantities.clear();
    // Accepts the same text as the start's data file, switches included: of "shoppinglist.xfr -c"
    // only "shoppinglist.xfr" is used, reduced to its plain name.
    const QString listPath = temp + QFileInfo(partsListFile.split(u' ', Qt::SkipEmptyParts).value(0)).fileName();
    if (!QFileInfo::exists(listPath)) {
        AppMessageDlg(ewText(1011803, "Az ewanapi eredményfájlja nem található!"), mtWarning, mbOK);
        return false;
    }
    Text_File file(listPath, false);
    const TEwanPartsList list = ParseEwanPartsList(file);
    partNumbers = list.numbers;
    descriptions = list.descriptions;
    quantities = list.quantities;
    return true;
}

// False means that nothing was written: either there is no code or the user declined. The question
// is asked only when the system parameter is set.
bool WriteJobWarrantyCodes(int jobId, const QString &warrantyCode, bool manualReview)
{
    if (warrantyCode.isEmpty())
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && dm->GetSysParamFlag(QStringLiteral("warning_if_warranty_code_imported")) &&
        AppMessageDlg(ewText(1012422, "A munkához garanciális kód érkezett. Beírja a munkára?"), mtConfirmation,
                      mbYes | mbNo) != mrYes)
        return false;
    TZRpcClientDBStoredProc sp;
    sp.SetSession(qiro::masterdata::RegisterSession());
    sp.SetStoredProcName(QStringLiteral("UPDATE_JOB_GUAR_DATAS"));
    const QList<QPair<QString, QVariant>> in{
        {QStringLiteral("pjob_id"), jobId},
        {QStringLiteral("pclaim_type_code"), warrantyCode},
        {QStringLiteral("pComplaintCode"), QStringLiteral("*")},
        {QStringLiteral("pManualReviewCode"), manualReview ? QVariant(QStringLiteral("y")) : QVariant()},
        {QStringLiteral("pcommit"), QStringLiteral("y")}};
    for (const auto &[name, value] : in)
        sp.ParamByName(name) = {name, value.isNull() ? ftString : qiro::ParamDataTypeOf(value),
                                qiro::ParamType::Input, value};
    sp.ExecProc();
    return true;
}

Tewanapi_path_frm::Tewanapi_path_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("ewanapi_path_frm"));
    setWindowTitle(ewText(1011819, "Adja meg az Ewanapi elérési útvonalát"));
    eInputFileDir = new QLineEdit(this);
    eInputFileDir->setObjectName(QStringLiteral("eInputFileDir"));
    bInputFileDir = NamedButton<TZButton>(this, "bInputFileDir", 0, "...");
    bOk = NamedButton<TZButton>(this, "bOk", 0, "Ok");
    bCancel = NamedButton<TZButton>(this, "bCancel", 0, "Mégsem");
    auto *row = new QHBoxLayout;
    row->addWidget(eInputFileDir, 1);
    row->addWidget(bInputFileDir);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOk);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    resize(520, 100);
    connect(bInputFileDir, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getExistingDirectory(this, windowTitle(), eInputFileDir->text());
        if (!chosen.isEmpty())
            eInputFileDir->setText(QDir::toNativeSeparators(chosen));
    });
    // The button goes through bOkClick instead of accept(), so the window closes only with a
    // folder that passed the checks.
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Each failed check returns without closing, so the user can correct the path.
void Tewanapi_path_frm::bOkClick()
{
    QString folder = eInputFileDir->text().trimmed();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        AppMessageDlg(ewText(1011820, "A megadott mappa nem létezik!"), mtWarning, mbOK);
        return;
    }
    // Drops one trailing separator of either kind; the length test keeps a lone "/" from becoming
    // empty.
    if (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    if (!QFileInfo::exists(QDir(folder).filePath(QLatin1String(ewProgram)))) {
        AppMessageDlg(ewText(1011821, "Az ewanapi.exe nem található a megadott mappában!"), mtWarning, mbOK);
        return;
    }
    // Set before accept(), because ChooseEwanApiFolder reads Folder as soon as exec() returns.
    Folder = folder;
    accept();
}

bool ChooseEwanApiFolder(const QString &currentFolder)
{
    Tewanapi_path_frm w(QApplication::activeWindow());
    w.eInputFileDir->setText(currentFolder);
    if (w.exec() != QDialog::Accepted)
        return false;
    // Both places are written: the static value serves when there is no data module, and the
    // profile because EwanApiFolder prefers its setting, so an old entry there would win over the
    // new choice.
    ewFolderValue() = w.Folder;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ProfileWriteString(QLatin1String(ewSection), QLatin1String(ewFolderKey), w.Folder);
    return true;
}

// Every caption of the program may carry a text id; a caption whose id the language
// file does not hold shows a "Language id not found" box each time it is drawn. This
// reads the program's sources for ids written next to their default text (either
// order: `GetLangText(4000199, "Név")` or `{"NAME", "Név", 4000199, ...}`) and asks the
// shipped language file for each.

#include "testpaths.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// A string literal, possibly split over several pieces and wrapped in QStringLiteral.
const QString kLiteral = QStringLiteral(
    R"re((?:(?:QStringLiteral|QString::fromUtf8|QLatin1String)\s*\(\s*)?((?:(?:u8|u)?"(?:[^"\\\n]|\\.)*"\s*)+))re");
// Text ids have five digits or more; smaller numbers beside a text are widths, indexes
// and the like.
const QString kId = QStringLiteral(R"re((?<![\w.])(-?\d{5,7})(?![\w.]))re");

QString textidsJoin(const QString &literal)
{
    static const QRegularExpression piece(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    QString text;
    for (auto it = piece.globalMatch(literal); it.hasNext();)
        text += it.next().captured(1);
    return text.replace(QStringLiteral("\\\""), QStringLiteral("\""));
}

// Field, object and property names sit beside ids in column and control tables; they
// are not texts anybody reads.
bool textidsIsName(const QString &text)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*$"));
    static const QRegularExpression camel(QStringLiteral("[a-z][A-Z]"));
    if (!name.match(text).hasMatch())
        return false;
    if (text.contains(QLatin1Char('_')) || text.contains(QLatin1Char('.')) || text.at(0).isLower() || camel.match(text).hasMatch())
        return true;
    static const QSet<QString> shortCaptions = {"XLSX", "XML", "TXT", "HTML", "CSV", "PDF", "ID", "VIN", "OK"};
    return text.size() > 1 && text == text.toUpper() && !shortCaptions.contains(text);
}

// The program's sources with their paths, each read whole (an unreadable one as empty).
const QList<QPair<QString, QString>> &textidsSources()
{
    static const QList<QPair<QString, QString>> sources = [] {
        QList<QPair<QString, QString>> out;
        QDirIterator files(qiro::test::SourceFolder() + QStringLiteral("/src"), {"*.cpp", "*.h"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            out.append({path, file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString()});
        }
        return out;
    }();
    return sources;
}

QSet<int> textidsFileIds(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSet<int> ids;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        bool ok = false;
        const int id = line.left(line.indexOf(';')).trimmed().toInt(&ok);
        if (ok)
            ids.insert(id);
    }
    return ids;
}

} // namespace

TEST(TextIds, EveryIdTheSourcesGiveWithADefaultTextIsInTheLanguageFile)
{
    const QSet<int> known = textidsFileIds(qiro::test::LanguageFile());
    ASSERT_GT(known.size(), 1000) << "the language file was not read: " << qiro::test::LanguageFile().toStdString();

    const QRegularExpression idThenText(kId + QStringLiteral(R"re(\s*,\s*)re") + kLiteral);
    const QRegularExpression textThenId(kLiteral + QStringLiteral(R"re(\)?\s*,\s*)re") + kId);
    QMap<int, QString> missing; // id -> a default text and where it stands
    int seen = 0;
    for (const auto &entry : textidsSources()) {
        const QString &path = entry.first, &source = entry.second;
        auto note = [&](const QString &idText, const QString &literal) {
            const int id = idText.toInt();
            const QString text = textidsJoin(literal);
            // 99999 is the placeholder of captions that have no text id of their own; a
            // text with a line break or the separator cannot stand in the file.
            if (id == 99999 || text.trimmed().isEmpty() || textidsIsName(text) || text.contains(QLatin1Char('\\')) ||
                text.contains(QLatin1Char(';')))
                return;
            ++seen;
            if (!known.contains(id) && !missing.contains(id))
                missing.insert(id, text + QStringLiteral("   (") + path.section(QLatin1Char('/'), -2) + QLatin1Char(')'));
        };
        for (auto it = idThenText.globalMatch(source); it.hasNext();) {
            const auto m = it.next();
            note(m.captured(1), m.captured(2));
        }
        for (auto it = textThenId.globalMatch(source); it.hasNext();) {
            const auto m = it.next();
            note(m.captured(2), m.captured(1));
        }
    }
    EXPECT_GT(seen, 1000) << "the sources were not read";
    // An id given to a caption link on its own (`Language()->SetLanguageID(1003321)`) is
    // looked up as soon as the window shows, with nothing beside it to tell its text.
    const QRegularExpression linkId(QStringLiteral(R"re(SetLanguageID\(\s*)re") + kId + QStringLiteral(R"re(\s*\))re"));
    int links = 0;
    for (const auto &entry : textidsSources()) {
        const QString &path = entry.first, &source = entry.second;
        for (auto it = linkId.globalMatch(source); it.hasNext();) {
            const int id = it.next().captured(1).toInt();
            ++links;
            if (id != 99999 && !known.contains(id) && !missing.contains(id))
                missing.insert(id, QStringLiteral("(a caption link in ") + path.section(QLatin1Char('/'), -2) +
                                       QLatin1Char(')'));
        }
    }
    EXPECT_GT(links, 10) << "no caption link with its own id was found";
    QString report;
    for (auto it = missing.cbegin(); it != missing.cend(); ++it)
        report += QStringLiteral("%1;%2\n").arg(it.key()).arg(it.value());
    EXPECT_TRUE(missing.isEmpty()) << missing.size()
                                   << " text ids are missing from lang/wordsr.csv (ID;Magyar;English):\n"
                                   << report.toStdString();
}

// A text id stands once in the file: with two lines the reader keeps one of them and
// the other window shows a text meant for somewhere else. Id -1 is the id of texts
// that were never translated; a line under it would turn all of them into one text.
TEST(TextIds, TheLanguageFileHoldsEachIdOnceAndNoLineUnderTheUntranslatedId)
{
    QFile file(qiro::test::LanguageFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qiro::test::LanguageFile().toStdString();
    QMap<int, int> firstLine; // id -> line number
    QString report;
    int lineNo = 0, ids = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        ++lineNo;
        bool ok = false;
        const int id = line.left(line.indexOf(';')).trimmed().toInt(&ok);
        if (!ok)
            continue;
        ++ids;
        if (id == -1)
            report += QStringLiteral("line %1: id -1\n").arg(lineNo);
        else if (firstLine.contains(id))
            report += QStringLiteral("id %1 on lines %2 and %3\n").arg(id).arg(firstLine.value(id)).arg(lineNo);
        else
            firstLine.insert(id, lineNo);
    }
    EXPECT_GT(ids, 1000) << "the language file was not read";
    EXPECT_TRUE(report.isEmpty()) << report.toStdString();
}

namespace {

// The Hungarian texts of the language file by id.
QMap<int, QString> textidsHungarian(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QMap<int, QString> texts;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        bool ok = false;
        const int id = line.section(QLatin1Char(';'), 0, 0).trimmed().toInt(&ok);
        if (ok)
            texts.insert(id, line.section(QLatin1Char(';'), 1, 1));
    }
    return texts;
}

// A message is a sentence: it closes with "!" or "?", or with a point after three words
// or more (a point after fewer closes an abbreviation: "Tét.sz."); a remark in brackets
// after it does not count. Anything else is a caption; a closing colon or "..." leaves
// a caption one.
bool textidsIsMessage(QString text)
{
    text = text.remove(QLatin1Char('&')).trimmed();
    static const QRegularExpression remark(QStringLiteral(R"re([.!?]\s*\([^()]*\)$)re"));
    if (const auto m = remark.match(text); m.hasMatch())
        text = text.left(m.capturedStart() + 1);
    while (text.endsWith(QLatin1Char(':')))
        text = text.chopped(1).trimmed();
    if (text.endsWith(QLatin1String("...")) || text.endsWith(QChar(0x2026)))
        return false;
    if (text.endsWith(QLatin1Char('!')) || text.endsWith(QLatin1Char('?')))
        return true;
    return text.endsWith(QLatin1Char('.')) && text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() >= 3;
}

// The places a text is formatted at ("%s", "%d", "%2:s", ...; "%%" and the line break "%b" are none).
int textidsPlaces(const QString &text)
{
    static const QRegularExpression place(QStringLiteral(R"re(%(?:\d+:)?-?\d*(?:\.\d+)?[sdfgnmxeu])re"));
    QString plain = text;
    plain.remove(QStringLiteral("%%"));
    int count = 0;
    for (auto it = place.globalMatch(plain); it.hasNext(); it.next())
        ++count;
    return count;
}

} // namespace

// An id passed with a default stands for that default's meaning: a window that passes a
// caption's id for its message (or the other way round), or a format whose places the
// Hungarian text does not have, shows the user another text than the one it means.
TEST(TextIds, EveryIdsHungarianTextIsOfTheKindAndPlacesOfItsDefault)
{
    const QMap<int, QString> hungarian = textidsHungarian(qiro::test::LanguageFile());
    ASSERT_GT(hungarian.size(), 1000) << "the language file was not read";
    // Ids whose texts differ in kind only as the test reads them: the meaning is the same.
    static const QMap<int, const char *> allowed = {
        {-10047, "the same message; the default has no closing mark"},
        {1000600, "the same message, worded shorter in the default"},
        {1002030, "an abbreviated caption; its point closes the abbreviation"},
        {1002250, "a window title whose default closes with an exclamation mark"},
        {1002368, "an abbreviated caption; its point closes the abbreviation"},
        {1003435, "the same message, its default in English"},
        {1004071, "an abbreviated caption; its point closes the abbreviation"},
        {1004840, "the same message; the default has no closing mark"},
        {1005564, "the same message; the Hungarian text has no closing mark"},
        {1010183, "the window title; its default reads as a sentence"},
        {1010806, "the same message, its default in English"},
        {1011037, "the same message, its default in English"},
        {1011206, "the same message with the same two values, worded otherwise"},
        {1011384, "the same message; the default has no closing mark"},
        {1012057, "the same message with the same value, worded otherwise"},
        {1012747, "the same message; the default has no closing mark"},
        {1012933, "the same message, the Hungarian text goes on after a comma"},
        {1013133, "the format of a server refusal: the refusal's values fill its four places"},
        {2204535, "an abbreviated caption; its point closes the abbreviation"},
        {9002251, "a dialog title whose default closes with an exclamation mark"},
    };
    const QRegularExpression call(QStringLiteral(R"re(\b(?:GetLangText|\w*Text|WsMessage)\s*\(\s*)re") + kId +
                                  QStringLiteral(R"re(\s*,\s*)re") + kLiteral);
    QMap<int, QString> wrong; // id -> what is wrong, and where
    int seen = 0;
    for (const auto &entry : textidsSources()) {
        const QString &path = entry.first, &source = entry.second;
        for (auto it = call.globalMatch(source); it.hasNext();) {
            const auto m = it.next();
            const int id = m.captured(1).toInt();
            const QString text = textidsJoin(m.captured(2));
            // The separator cannot stand in a text of the file: such a text is not read whole.
            if (id == 99999 || text.trimmed().isEmpty() || textidsIsName(text) || text.contains(QLatin1Char(';')) ||
                !hungarian.contains(id))
                continue;
            ++seen;
            const QString shown = hungarian.value(id);
            if (allowed.contains(id) || wrong.contains(id))
                continue;
            QStringList faults;
            if (textidsIsMessage(text) != textidsIsMessage(shown))
                faults << (textidsIsMessage(text) ? QStringLiteral("a message shown as a caption")
                                                  : QStringLiteral("a caption shown as a message"));
            if (textidsPlaces(text) != textidsPlaces(shown))
                faults << QStringLiteral("%1 places formatted, %2 in the text").arg(textidsPlaces(text)).arg(textidsPlaces(shown));
            if (!faults.isEmpty())
                wrong.insert(id, QStringLiteral("\"%1\" shows \"%2\": %3   (%4)")
                                     .arg(text, shown, faults.join(QStringLiteral(", ")), path.section(QLatin1Char('/'), -2)));
        }
    }
    EXPECT_GT(seen, 2000) << "the sources were not read";
    QString report;
    for (auto it = wrong.cbegin(); it != wrong.cend(); ++it)
        report += QStringLiteral("%1: %2\n").arg(it.key()).arg(it.value());
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " ids show a text of another kind than their default:\n"
                                 << report.toStdString();
}

// Rows a Hungarian session reads: each in Hungarian, with its accents, and of the meaning its
// windows give it.
TEST(TextIds, TheseRowsReadInHungarianAsTheirWindowsMeanThem)
{
    const QMap<int, QString> hungarian = textidsHungarian(qiro::test::LanguageFile());
    ASSERT_GT(hungarian.size(), 1000) << "the language file was not read";
    const struct
    {
        int id;
        const char *text;
    } rows[] = {
        {-30016, "&Felvitel"},
        {1001004, "Partnertípus"}, // the partner type's label; brand labels read 2102554
        {2102554, "Márka"},
        {2204292, "\"%s\" import fájl betöltése sikeresen befejeződött!"},
        {2204550, "Új jármű visszaigénylés / költség"},
        {2050053, "Cikkszám:"},
        {2050054, "Mennyiség"},
        {2050055, "Megjegyzés"},
        {2050065, "&Kilépés"},
        {2050066, "Megnevezés"},
        {2050083, "&Keresés"},
        {2050118, "Egységár"},
        {2050159, "Kereskedő"},
        {9002235, "Tárgyi eszköz számlák"},
        {1000040, "Tárgyi e. leírási módok"},
        // What the cash desk says of a payout it cannot cover, at the item and at the server's
        // refusal of the document; the supplier invoice's write refusal of that code says so too.
        {1005397, "Nincs elég pénz a pénztárban!"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(hungarian.value(r.id), QString::fromUtf8(r.text)) << r.id;
    // The importer portal's texts are Hungarian too: none in the letters of another language.
    static const QRegularExpression foreign(QStringLiteral("[čďľĺňŕšťýžČĎĽĹŇŔŠŤÝŽ]"));
    for (auto it = hungarian.cbegin(); it != hungarian.cend(); ++it) {
        if (it.key() >= 2050000 && it.key() < 2051000) {
            EXPECT_FALSE(foreign.match(it.value()).hasMatch()) << it.key() << " " << it.value().toStdString();
        }
    }
}

// A message that sends the user to a menu item names the menu and the item as the main menu
// shows them, so that the user finds it.
TEST(TextIds, AMessageThatNamesAMenuPathNamesItsCaptions)
{
    const QMap<int, QString> hungarian = textidsHungarian(qiro::test::LanguageFile());
    ASSERT_GT(hungarian.size(), 1000) << "the language file was not read";
    const struct
    {
        int message;
        std::initializer_list<int> captions;
    } rows[] = {
        {2003102, {2102595, 1000604}}, // the customer queue's workplace number: Karbantartás › Terminálok installálása
    };
    for (const auto &r : rows)
        for (const int caption : r.captions) {
            const QString shown = QString(hungarian.value(caption)).remove(QLatin1Char('&'));
            ASSERT_FALSE(shown.isEmpty()) << caption;
            EXPECT_TRUE(hungarian.value(r.message).contains(shown))
                << r.message << ": " << hungarian.value(r.message).toStdString() << " lacks " << shown.toStdString();
        }
}

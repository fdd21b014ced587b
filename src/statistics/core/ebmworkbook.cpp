/*
 * Expands a compact text table into a flat list of workbook cells and reads one figure per cell
 * out of a server reply. The list is built once and shared, and the figures run parallel to it:
 * index i of one belongs to index i of the other. Cells of one department must stay adjacent in
 * the table, because the reader fetches a department's object only when the name changes. The
 * remaining functions form period texts, file paths and the list of unassigned items.
 */
#include "statistics/core/ebmworkbook.h"

#include "base/jsondoc.h"
#include "base/langtext.h"

#include <QDir>

namespace qiro::statistics {

namespace {

// One row of the cell table: the sheet, the department, the columns as "letter=value"
// pairs and the codes as "code:row" pairs.
struct TCellGroup
{
    int sheet;
    // Both lists are split at single blanks, so a literal that continues on the next line has to
    // end in a blank; without it two entries would merge into one.
    const char *department, *columns, *codes;
};

// A code with the suffix b is a code of its own in the reply, placed one row below its base code:
// B70 is on row 137 and B70b on row 138. The sheet cannot be derived from the department, since
// ncar fills sheet 2 and also sheet 11.
const TCellGroup kCellGroups[] = {
    {2, "ncar", "c=count d=netto e=elabe g=tamogatas",
     "B1:5 B142:6 B2:7 B118:8 B3:9 B111:10 B4:11 B112:12 B5:13 B6:14 B7:15 B8:16 B9:17 B124:18 B10:19 "
     "B121:20 "
     "B136:21 B127:22 B11:23 B12:24 B13:25 B16:34 B145:35 B17:36 B119:37 B18:38 B113:39 B19:40 B114:41 "
     "B20:42 "
     "B21:43 B22:44 B23:45 B24:46 B128:47 B25:48 B122:49 B138:50 B131:51 B26:52 B27:53 B28:54 B31:63 B148:64 "
     "B32:65 B120:66 B33:67 B115:68 B34:69 B116:70 B35:71 B36:72 B37:73 B38:74 B39:75 B132:76 B40:77 B123:78 "
     "B140:79 B135:80 B41:81 B42:82 B43:83 B47:94 B48:95 B49:96 B51:99 B52:100 B53:101 B54:102 B58:113 "
     "B59:114 "
     "B61:116 B62:117"},
    {2, "ncar", "d=netto e=elabe", "B65:128 B66:129 B67:130 B68:131 B70:137 B71:139 B72:141 B73:142 B74:143"},
    {2, "ncar", "h=netto i=elabe", "B70b:138 B71b:140"},
    {2, "ncar", "d=netto", "B75:144"},
    {2, "ncar", "f=elabe", "B78:155 B79:157 B82:164 B83:166 B88:179 B90:183 B91:185 B92:187 B93:189 B94:192"},
    {2, "ncar", "h=elabe",
     "B78b:156 B79b:158 B82b:165 B83b:167 B88b:180 B90b:184 B91b:186 B92b:188 B93b:190 B94b:193"},
    {2, "ncar", "e=count f=elabe", "B100:208 B101:209"},
    {2, "ncar", "e=count", "B104:214"},
    {2, "ncar", "f=remain", "B106:221 B107:222 B108:223 B109:224"},
    {11, "ncar", "e=remain", "L78:133 L79:134 L80:135 L81:136"},
    {3, "ucar", "c=count d=netto e=elabe", "C1:5 C3:7 C4:8 C6:14 C7:15 C8:16"},
    {3, "ucar", "d=netto e=elabe", "C10:24 C11:26 C12:27 C13:30 C14:31 C15:33"},
    {3, "ucar", "h=netto i=elabe", "C10b:25 C14b:32"},
    {3, "ucar", "d=netto", "C16:34"},
    {3, "ucar", "f=elabe", "C20:46 C21:48 C22:51 C23:53 C28:66 C30:71 C31:73 C32:75 C33:78 C34:80"},
    {3, "ucar", "h=elabe", "C20b:47 C21b:49 C22b:52 C23b:54 C28b:67 C30b:72 C31b:74 C32b:76 C33b:79 C34b:81"},
    {3, "ucar", "d=count", "C38:93"},
    {3, "ucar", "c=hours d=count e=netto", "C40:99 C40b:100"},
    {3, "ucar", "d=count e=elabe", "C41:104 C42:105 C43:106 C44:107"},
    {4, "part", "c=netto d=elabe",
     "D1:5 D2:9 D3:10 D4:11 D5:12 D11:25 D12:26 D13:27 D14:28 D17:36 D18:37 D19:38 D22:46 D23:47 D24:48"},
    {4, "part", "d=netto", "D31:62"},
    {4, "part", "e=value", "D39:78 D40:79 D41:80 D42:81 D43:82 D44:83 D45:84 D48:94 D49:95 D50:96 D51:97"},
    {5, "service_repair", "c=netto h=count i=netto1 l=prodtime m=invtime", "F1:5 F2:7 F3:9 F4:12 F5:14"},
    {5, "service_repair", "f=netto j=count n=invtime", "F1b:6 F2b:8 F3b:10 F4b:13 F5b:15"},
    {5, "service_repair", "c=netto d=elabe", "F8:22"},
    {5, "service_repair", "c=netto", "F9:23 F10:24 F11:25"},
    {5, "service_repair", "e=value",
     "F18:43 F18b:44 F20:48 F20b:49 F21:50 F21b:51 F22:52 F22b:53 F23:54 F23b:55 F24:56 F24b:57 F25:58 "
     "F25b:59 "
     "F26:60 F26b:61 F27:62 F27b:63 F28:64 F28b:65"},
    {5, "service_repair", "e=hours", "F34:77"},
    {6, "service_body", "c=netto h=count i=netto1 l=prodtime m=invtime", "G1:5 G2:7 G3:9 G4:11"},
    {6, "service_body", "f=netto j=count n=invtime", "G1b:6 G2b:8 G3b:10 G4b:12"},
    {6, "service_body", "c=netto d=elabe", "G7:19"},
    {6, "service_body", "c=netto", "G8:20 G9:21 G10:22"},
    {6, "service_body", "e=value",
     "G17:40 G17b:41 G19:45 G19b:46 G20:47 G20b:48 G21:49 G21b:50 G22:51 G22b:52 G23:53 G23b:54 G24:55 "
     "G24b:56 "
     "G25:57 G25b:58 G26:59 G26b:60 G27:61 G27b:62"},
    {6, "service_body", "e=hours", "G35:78"},
    {7, "rent", "c=elabe", "H5:12 H6:13 H7:14 H8:15 H13:26"},
    {7, "rent", "c=days", "H16:34 H17:35"},
    {7, "rent", "c=count", "H18:37"},
};

} // namespace

// Filled on the first call and kept until the program ends, so the returned reference may be held.
// The initialisation of a local static runs once even when two threads arrive together.
const QList<TEbmCell> &EbmCells()
{
    static const QList<TEbmCell> cells = [] {
        QList<TEbmCell> out;
        for (const TCellGroup &g : kCellGroups) {
            const QStringList columns = QString::fromLatin1(g.columns).split(u' ');
            for (const QString &codeRow : QString::fromLatin1(g.codes).split(u' ')) {
                const QString code = codeRow.section(u':', 0, 0), row = codeRow.section(u':', 1, 1);
                // For "B1:5" the entry "c=count" gives the value count at address c5, then
                // "d=netto" gives netto at d5, so all columns of a code come before the next code.
                for (const QString &column : columns)
                    out.append({g.sheet, QString::fromLatin1(g.department), code, column.section(u'=', 1, 1),
                                column.section(u'=', 0, 0) + row});
            }
        }
        return out;
    }();
    return cells;
}

QStringList EbmDepartments()
{
    // Kept by hand in the order of the table's departments; a department added to the table has to
    // be added here too.
    return {QStringLiteral("ncar"),           QStringLiteral("ucar"),         QStringLiteral("part"),
            QStringLiteral("service_repair"), QStringLiteral("service_body"), QStringLiteral("rent")};
}

QList<double> EbmCellValues(const QVariant &reply, QStringList &missing)
{
    // Cleared before the early return, so a list reused from an earlier run does not keep its old
    // names.
    missing.clear();
    const QList<TEbmCell> &cells = EbmCells();
    // Every cell starts at 0 and only a value that was found overwrites it, so the result has the
    // full length on each path.
    QList<double> values(cells.size(), 0.0);
    if (reply.isNull() || !reply.isValid())
        return values;
    // Reads one member or records its path, once, when it is absent. Asking exists first lets an
    // absent name be reported instead of being read as a default; a variant that holds no document
    // counts as lacking the member.
    const auto member = [&](const QVariant &document, const QString &name, const QString &path,
                            QVariant &found) {
        if (document.canConvert<NamedValueDocument>() && document.value<NamedValueDocument>().exists(name)) {
            found = JsonReadVar(document, name);
            return true;
        }
        if (!missing.contains(path))
            missing.append(path);
        return false;
    };
    QString department;
    QVariant codes;
    bool hasDepartment = false;
    for (int i = 0; i < cells.size(); ++i) {
        const TEbmCell &cell = cells.at(i);
        // The name starts empty, so the first cell triggers a fetch too. A missing department is
        // listed once under its own name and its cells are skipped, without an entry for each of
        // their codes.
        if (cell.department != department) {
            department = cell.department;
            hasDepartment = member(reply, department, department, codes);
        }
        if (!hasDepartment)
            continue;
        const QString codePath = department + u'.' + cell.code;
        QVariant code, value;
        // The second lookup runs only if the first succeeds: with D39 absent, "part.D39" is listed
        // but "part.D39.value" is not.
        if (member(codes, cell.code, codePath, code) &&
            member(code, cell.value, codePath + u'.' + cell.value, value))
            values[i] = JsonToFloatDef(value, 0);
    }
    return values;
}

QString EbmPeriodFrom(const QDate &from)
{
    return from.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" 00:00:00");
}

QString EbmPeriodTo(const QDate &to)
{
    return to.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" 23:59:59");
}

QString EbmWorkbookPath(const QString &folder, const QString &fileName)
{
    // On Windows this turns backslashes into slashes, so the single test below covers both styles
    // of folder text.
    QString path = QDir::fromNativeSeparators(folder);
    if (!path.endsWith(u'/'))
        path += u'/';
    return path + fileName;
}

QString EbmErrorListPath(const QString &workbook)
{
    // Only a dot in the fourth place from the end counts: "bmi.xls" gives "bmi_errors.txt", while
    // "bmi.xlsx" gives "bmi.xlsx_errors.txt". The size test keeps at() within the text for very
    // short names.
    const bool extension = workbook.size() >= 4 && workbook.at(workbook.size() - 4) == u'.';
    return (extension ? workbook.left(workbook.size() - 4) : workbook) + QStringLiteral("_errors.txt");
}

QString EbmErrorList(const QVariant &reply)
{
    static const struct
    {
        const char *member;
        int textId;
        const char *heading;
    } kMembers[] = {
        {"ncar_modell", 1008734, "Új gépkocsi modellek"},
        {"ncar_costs", 1008431, "Új gépkocsi jogcímek"},
        {"ucar_costs", 1008432, "Használt gépkocsi jogcímek"},
        {"part_costs", 1013070, "Alkatrész költségek"},
        {"service_costs", 1003774, "Szerelő műhely költségek"},
        {"body_costs", 1003775, "Karosszéria műhely költségek"},
    };
    const QString lineEnd = QStringLiteral("\n\r");
    QString list;
    for (const auto &m : kMembers) {
        const QVariant member = JsonReadVar(reply, QString::fromLatin1(m.member), true);
        // The row count decides whether the heading is written at all; the loop below goes by the
        // length of the rows array itself.
        if (JsonReadInt(member, QStringLiteral("rowcount"), 0, true) == 0)
            continue;
        list += GetLangText(m.textId, QString::fromUtf8(m.heading)) + lineEnd;
        const QVariant rows = JsonReadVar(member, QStringLiteral("rows"), true);
        for (int i = 0; i < JsonCount(rows); ++i) {
            QVariant row, first;
            JsonGetItem(rows, i, row);
            JsonGetItem(row, 0, first);
            list += QStringLiteral("    ") + JsonToStrDef(first) + lineEnd;
        }
    }
    return list;
}

} // namespace qiro::statistics

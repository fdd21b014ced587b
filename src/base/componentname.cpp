/*
 * Replaces a proposed component name with one built from a class prefix, a fixed separator and a
 * number. MakeComponentName first asks IsDefaultComponentName whether the name is a proposal;
 * other names pass through unchanged. For a proposal it looks the class up in a constant table and
 * counts up from 1 until no sibling holds the candidate. The functions only read the component and
 * its parent, so storing the returned name is left to the caller.
 */
#include "base/componentname.h"

#include <QMetaObject>
#include <QObject>

namespace {

// One table row; className is written without a namespace, since that is the form
// componentClassName delivers.
struct PrefixRow
{
    const char *className;
    const char *prefix;
};

// Searched from the top by exact class name; the first match wins. Some classes
// listed here do not exist in the program: the table is kept whole all the same.
const PrefixRow kPrefixes[] = {
    {"TZForm", "frm"},
    {"TZMainMenu", "mmn"},
    {"TZPopupMenu", "pmn"},
    {"TZLabel", "l"},
    {"TZEdit", "e"},
    {"TZMemo", "mem"},
    {"TZButton", "btn"},
    {"TZCheckBox", "chk"},
    {"TZRadioButton", "rbtn"},
    {"TZListBox", "lbox"},
    {"TZComboBox", "cbox"},
    {"TZScrollBar", "scr"},
    {"TZGroupBox", "grp"},
    {"TZRadioGroup", "rgrp"},
    {"TZPanel", "pan"},
    {"TZActionList", "ac"},
    {"TZBitBtn", "bbtn"},
    {"TZSpeedButton", "sbtn"},
    {"TZMaskEdit", "me"},
    {"TZStringGrid", "sgrd"},
    {"TZDrawGrid", "dgrd"},
    {"TZImage", "img"},
    {"TZShape", "sh"},
    {"TZBevel", "bev"},
    {"TZScrollBox", "scrbox"},
    {"TZCheckListBox", "chkbox"},
    {"TZSplitter", "spt"},
    {"TZStaticText", "stext"},
    {"TZControlBar", "ctrl"},
    {"TZAppEvents", "appev"},
    {"TZTextListBox", "tlst"},
    {"TZPageControl", "pctrl"},
    {"TZTabControl", "tctrl"},
    {"TZImageList", "imgl"},
    {"TZRichEdit", "re"},
    {"TZTrackBar", "trck"},
    {"TZProgressBar", "prgbar"},
    {"TZUpDown", "updnw"},
    {"TZHotKey", "hotk"},
    {"TZAnimate", "anim"},
    {"TZDateTimePicker", "datetime"},
    {"TZMonthCalendar", "month"},
    {"TZTreeView", "tree"},
    {"TZListView", "list"},
    {"TZHeaderControl", "head"},
    {"TZStatusBar", "status"},
    {"TZToolBar", "tbar"},
    {"TZCoolBar", "cbar"},
    {"TZPageScroller", "pscr"},
    {"TZTimer", "time"},
    {"TZPaintBox", "paint"},
    {"TZMediaPlayer", "media"},
    {"TZVersionInfo", "ver"},
    {"TZSysInfo", "sys"},
    {"TZProcessComm", "comm"},
    {"TZExceptionTrap", "exp"},
    {"TZSysMenu", "sysmnu"},
    {"TZOpenDialog", "opdiag"},
    {"TZSaveDialog", "sadiag"},
    {"TZOpenPictureDialog", "opicdiag"},
    {"TZSavePictureDialog", "spicdiag"},
    {"TZFontDialog", "fontdiag"},
    {"TZColorDialog", "colordiag"},
    {"TZPrintDialog", "prntdiag"},
    {"TZPrinterSetupDialog", "prntdiag"},
    {"TZFindDialog", "finddiag"},
    {"TZReplaceDialog", "repldiag"},
    {"TZDualListDialog", "dlistdiag"},
    {"TZCalculatorDialog", "calcdiag"},
    {"TZBrowseFolderDlg", "folddiag"},
    {"TZCsvDataSet", "csv"},
    {"TZMemTable", "mem"},
    {"TZDataSource", "ds"},
    {"TZDBGrid", "dbgrd"},
    {"TZDBNavigator", "dbnav"},
    {"TZDBText", "dbtxt"},
    {"TZDBEdit", "dbe"},
    {"TZDBMemo", "dbmem"},
    {"TZDBImage", "dbimg"},
    {"TZDBListBox", "dblbox"},
    {"TZDBComboBox", "dbcbox"},
    {"TZDBCheckBox", "dbchkbox"},
    {"TZDBRadioGroup", "dbrgrp"},
    {"TZDBLookupListBox", "dbllbox"},
    {"TZDBLookupComboBox", "dblcbox"},
    {"TZDBRichEdit", "dbre"},
    {"TZDBCheckListBox", "dbclbox"},
    {"TZDBCheckComboBox", "dbccbox"},
    {"TZTreeSearch", "treesrc"},
    {"TZGauge", "gaug"},
    {"TZLangData", "lang"},
    {"TZTrayIcon", "tray"},
    {"TZProgramInfo", "proginf"},
    {"TZGlobalData", "global"},
    {"TZComboEdit", "comboe"},
    {"TZCalcEdit", "calce"},
    {"TZCurrencyEdit", "curre"},
    {"TZFilenameEdit", "filee"},
    {"TZDirectoryEdit", "dire"},
    {"TZDateEdit", "datee"},
    {"TZCalendar", "cal"},
    {"TZSmartEdit", "smrte"},
    {"TZSpinEdit", "spine"},
    {"TZMonthCalendar2", "month2"},
    {"TZScanCodeEdit", "scodee"},
    {"TZSortGrid", "srtgrd"},
    {"TZNMSMTP", "nm"},
    {"TZNMDayTime", "nm"},
    {"TZNMMsg", "nm"},
    {"TZNMMSGServ", "nm"},
    {"TZNMEcho", "nm"},
    {"TZNMFtp", "nm"},
    {"TZNMHttp", "nm"},
    {"TZNMNNtp", "nm"},
    {"TZNMStrm", "nm"},
    {"TZNMStrmServ", "nm"},
    {"TZNMPOP3", "nm"},
    {"TZNMTime", "nm"},
    {"TZNMUDP", "nm"},
    {"TZNMURL", "nm"},
    {"TZNMUUProcessor", "nm"},
    {"TZPowerSock", "nm"},
    {"TZNMGeneralServer", "nm"},
    {"TZNMFinger", "nm"},
    {"TCorbaSession", "sess"},
    {"TCorbaStoredProc", "st"},
    {"TCorbaQuery", "qr"},
    {"TQuickRep", "q"},
    {"TQuickAbstractRep", "q"},
    {"TQRSubDetail", "q"},
    {"TQRLoopBand", "q"},
    {"TQRStringsBand", "q"},
    {"TQRBand", "q"},
    {"TQRChildBand", "q"},
    {"TQRGroup", "q"},
    {"TQRBackGroundLabel", "q"},
    {"TQRLabel", "q"},
    {"TQRDBText", "q"},
    {"TQRExpr", "q"},
    {"TQRSysData", "q"},
    {"TQRMemo", "q"},
    {"TQRExprMemo", "q"},
    {"TQRRichText", "q"},
    {"TQRDBRichText", "q"},
    {"TQRShape", "q"},
    {"TQRImage", "q"},
    {"TQRDBImage", "q"},
    {"TQRCompositeReport", "q"},
    {"TQRPreview", "q"},
    {"TQRTextFilter", "q"},
    {"TQRCSVFilter", "q"},
    {"TQRHTMLFilter", "q"},
    {"TQRExcelFilter", "q"},
    {"TQRRTFFilter", "q"},
    {"TQRWMFFilter", "q"},
    {"TQREditor", "q"},
    {"TZCopy", "zc"},
    {"TDBCtrlGrid", "dbctrlgrid"},
    {"TZSecurity", "sec"},
};

// Stands between prefix and number, so the first TZEdit of an owner becomes
// "e_10_Ezer_Forintot_Fizetek_1".
const QLatin1StringView kSeparator("_10_Ezer_Forintot_Fizetek_");

// The class name without a namespace qualifier, so that "qiro::TZEdit" counts as TZEdit.
QString componentClassName(const QObject *component)
{
    // Qt reports the most derived class that has its own meta-object, so a subclass declared
    // without Q_OBJECT appears under its base's name.
    QString name = QString::fromLatin1(component->metaObject()->className());
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
    // The last "::" counts, so nested namespaces go as well. In "qiro::TZEdit" it is found at 4,
    // and removing 4 + 2 = 6 characters leaves "TZEdit".
    if (colons >= 0)
        name.remove(0, colons + 2);
    return name;
}

QString prefixOf(const QString &className)
{
    // A linear scan without regard to inheritance: a class derived from a listed one needs a row
    // of its own to get a prefix.
    for (const PrefixRow &row : kPrefixes) {
        if (className == QLatin1String(row.className))
            return QString::fromLatin1(row.prefix);
    }
    // An unlisted class gets an empty prefix, so its generated names begin with the separator.
    return QString();
}

// Looks for the name among the direct children of the component's parent; grandchildren are not
// searched.
bool ownerHasName(const QObject *component, const QString &name)
{
    // A component without a parent has no siblings to clash with, so its first candidate, number
    // 1, is accepted.
    const QObject *owner = component->parent();
    if (!owner)
        return false;
    for (const QObject *child : owner->children()) {
        // The component itself is skipped: a name it already holds must not count as taken, or it
        // would be pushed on to the next number. The comparison is case-sensitive.
        if (child != component && child->objectName() == name)
            return true;
    }
    return false;
}

} // namespace

bool IsDefaultComponentName(const QObject *component, const QString &name)
{
    // A null component has no class to compare with. This answer also keeps MakeComponentName from
    // going on to read the class and the parent through a null pointer.
    if (!component)
        return false;
    const QString className = componentClassName(component);
    // For TZEdit the tested beginning is "ZEdit", so "ZEdit1" matches, and so does "ZEditTotal",
    // because what follows is not examined. The size test matters because a one-letter class name
    // would leave an empty beginning, which every name starts with.
    return className.size() > 1 && name.startsWith(QStringView(className).mid(1), Qt::CaseSensitive);
}

QString MakeComponentName(const QObject *component, const QString &newName, bool loadingFromResource)
{
    // A name returned here is not checked against the siblings. Names made from the table's
    // prefixes start in lower case and so do not look like proposals; passing one in again leaves
    // it unchanged.
    if (loadingFromResource || !IsDefaultComponentName(component, newName))
        return newName;
    // Different classes can share a prefix, such as "mem" for TZMemo and TZMemTable, and then draw
    // their numbers from one common series under the same owner.
    const QString base = prefixOf(componentClassName(component)) + kSeparator;
    // Gaps are filled: with numbers 1 and 3 taken, the answer is 2. The number is not reserved, so
    // a second call before the name is stored can return the same one. The search ends because an
    // owner has a finite number of children.
    for (int n = 1;; ++n) {
        const QString candidate = base + QString::number(n);
        if (!ownerHasName(component, candidate))
            return candidate;
    }
}

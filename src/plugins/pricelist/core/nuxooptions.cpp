/*
 * Keeps the plug-in's settings in memory and moves them to and from the program's profile. A load
 * first resets the settings to their defaults and then lets the stored keys replace them; a save
 * walks the same keys in the other direction. The profile is reached through the data module, and
 * while there is none the settings still work with their defaults. GlobalOptions hands out one
 * shared object, while AssignTo copies the settings between objects. The language object at the
 * end records a chosen language in the options it was given and then tells its listener.
 */
#include "plugins/pricelist/core/nuxooptions.h"

#include "plugins/pricelist/core/vchsort.h"

#include "base/langtext.h"
#include "base/languagesource.h"
#include "language/langdata.h"
#include "shell/datamod.h"

#include <QCoreApplication>
#include <QFont>

namespace nuxo {

namespace {

QString Key(const char *key)
{
    return QString::fromLatin1(key);
}

QString Section()
{
    return QString::fromLatin1(TZAOptions::kSection);
}

// The folder ends in '/', so a file name can be appended to it directly.
QString ProgramFolder()
{
    return WithPathDelimiter(QCoreApplication::applicationDirPath());
}

const QString kPTNamePrefix = QStringLiteral("PT_NAME_");

// The seven keys of font i: "DL_FONT_<i>_<part>".
QString FontKey(int i, const char *part)
{
    return QStringLiteral("DL_FONT_%1_%2").arg(i).arg(QLatin1String(part));
}

} // namespace

// ---- profile adapter

void TIniFileData::WriteString(const QString &section, const QString &key, const QString &text)
{
    // Without a data module the write is dropped silently; the other writers do the same, and the
    // readers answer their default.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ProfileWriteString(section, key, text);
}

void TIniFileData::ReadString(const QString &section, const QString &key, QString &text, const QString &def)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    text = dm ? dm->ProfileReadString(section, key, def) : def;
}

void TIniFileData::WriteBool(const QString &section, const QString &key, bool value)
{
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ProfileWriteBool(section, key, value);
}

bool TIniFileData::ReadBool(const QString &section, const QString &key, bool def)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->ProfileReadBool(section, key, def) : def;
}

void TIniFileData::WriteInteger(const QString &section, const QString &key, int value)
{
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ProfileWriteInteger(section, key, value);
}

// The profile is asked with def too, so a missing key and a stored 0 both answer def: with def 2,
// a stored 0 gives 2 and a stored 1 gives 1.
int TIniFileData::ReadInteger(const QString &section, const QString &key, int def)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return def;
    // The plug-in's settings take a stored 0 for "not set".
    const int value = dm->ProfileReadInteger(section, key, def);
    return value == 0 ? def : value;
}

// ---- fonts and folders

QFont TZAFont::ToFont() const
{
    // QFont has no colour, so Color is not carried over; whoever draws with the font has to take
    // it from the TZAFont.
    QFont font(Face, Size);
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    font.setStrikeOut(StrikeOut);
    return font;
}

QString WithPathDelimiter(const QString &path)
{
    // An empty path stays empty, since adding the delimiter would turn "not set" into the root
    // folder. "C:/lists" becomes "C:/lists/", and a path that already ends in '/' is unchanged.
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

// ---- options

TZAOptions::TZAOptions() : m_storage(std::make_unique<TIniFileData>())
{
    // Only the defaults are set here; the profile is not read until Load is called.
    SetDefaults();
}

TZAOptions::~TZAOptions() = default;

void TZAOptions::SetDefaults()
{
    const QString folder = ProgramFolder();
    XLDir = folder;
    XLUseWorkDir = false;
    XLMotorNameFormat = QStringLiteral("$(VOLUME)L $(NOTE) [$(FORCE) Le] $(TRANSMISSION)");
    DLDir = folder;
    DLUseWorkDir = false;
    DLAutoSaveDifList = false;
    DLAutoShowDifForm = true;
    DLShowEqualFeatures = false;
    DLShowEqualTypes = false;
    DLColors = {0, 0xFFFFFF, 210, 47360, 0xFFFF, 210, 210, 210, 210};

    // The colours keep red in the lowest byte: yellow is 0x00FFFF, which would be cyan in the
    // usual RRGGBB order.
    constexpr quint32 black = 0, white = 0xFFFFFF, lime = 0x00FF00, yellow = 0x00FFFF;
    auto font = [](quint32 color, bool bold = false, bool strikeOut = false) {
        TZAFont f;
        f.Color = color;
        f.Bold = bold;
        f.StrikeOut = strikeOut;
        return f;
    };
    // The type fonts have to be set before the loop below, because it copies the different-type
    // font whole. The lines after the loop then change only what differs in each feature font.
    DLFonts[dlHeader] = font(white, true);
    DLFonts[dlEqualType] = font(black);
    DLFonts[dlDifferentType] = font(black);
    DLFonts[dlNewType] = font(white);
    DLFonts[dlOldType] = font(black, false, true);
    // The feature fonts start from the different-type font.
    for (int i = dlEqualFeature; i <= dlOldFeature; ++i)
        DLFonts[i] = DLFonts[dlDifferentType];
    DLFonts[dlEqualFeature].Color = black;
    DLFonts[dlDifferentFeature].Color = white;
    DLFonts[dlDifferentFeature].Bold = true;
    DLFonts[dlNewFeature].Color = lime;
    DLFonts[dlNewFeature].Bold = true;
    DLFonts[dlOldFeature].Color = yellow;
    DLFonts[dlOldFeature].Bold = true;
    DLFonts[dlOldFeature].StrikeOut = true;

    CPCheckModelYear = true;
    OHShowHelp = true;
    OHLangID = 2;
    OHOneClickOpen = false;
    FNDeleteInvalidData = true;
    PTNames.clear();
    PTNameTransit.clear();
    PTWorkDir = folder;
    PLWorkDir = folder;
    PTSortOrder = QStringLiteral("MOTOR_KIND_A,MOTOR_FORCE_A,DESIGN_A,PRICE_A");
    PTSortOrderTransit = QStringLiteral("TYPE_ORDER_A,DESIGN_A,PRICE_A");
    PLUseWorkDir = false;
}

// Moves the font of category i to or from its keys. On a load the face, size and colour keep their
// present value when no key is stored, but the styles do not: a font that is bold by default is
// read as not bold if its STYLE_BOLD key is missing.
void TZAOptions::TransferFont(int i, bool save)
{
    TIniFileData *s = m_storage.get();
    const QString sec = Section();
    TZAFont &f = DLFonts[size_t(i)];
    if (save) {
        s->WriteString(sec, FontKey(i, "FACE"), f.Face);
        s->WriteInteger(sec, FontKey(i, "SIZE"), f.Size);
        s->WriteInteger(sec, FontKey(i, "COLOR"), int(f.Color));
    } else {
        s->ReadString(sec, FontKey(i, "FACE"), f.Face, f.Face);
        f.Size = s->ReadInteger(sec, FontKey(i, "SIZE"), f.Size);
        f.Color = quint32(s->ReadInteger(sec, FontKey(i, "COLOR"), int(f.Color)));
    }
    // A style is read afresh: one without a stored key is off.
    const std::pair<const char *, bool *> styles[] = {{"STYLE_BOLD", &f.Bold},
                                                      {"STYLE_ITALIC", &f.Italic},
                                                      {"STYLE_UNDERLINE", &f.Underline},
                                                      {"STYLE_STRIKEOUT", &f.StrikeOut}};
    for (const auto &[key, value] : styles) {
        if (save)
            s->WriteBool(sec, FontKey(i, key), *value);
        else
            *value = s->ReadBool(sec, FontKey(i, key), false);
    }
}

// Load and Save walk the keys in one order.
void TZAOptions::Transfer(bool save)
{
    TIniFileData *s = m_storage.get();
    const QString sec = Section();
    // Each helper serves both directions through save. On a load it passes the field's present
    // value as the default, so a missing key leaves the field as it was.
    auto str = [&](const QString &key, QString &field) {
        if (save)
            s->WriteString(sec, key, field);
        else
            s->ReadString(sec, key, field, field);
    };
    auto flag = [&](const char *key, bool &field) {
        if (save)
            s->WriteBool(sec, Key(key), field);
        else
            field = s->ReadBool(sec, Key(key), field);
    };
    auto number = [&](const QString &key, int &field) {
        if (save)
            s->WriteInteger(sec, key, field);
        else
            field = s->ReadInteger(sec, key, field);
    };
    str(Key("XL_DIR"), XLDir);
    flag("XL_USE_WORK_DIR", XLUseWorkDir);
    str(Key("XL_MOTOR_NAME_FORMAT"), XLMotorNameFormat);
    str(Key("DL_DIR"), DLDir);
    flag("DL_USE_WORK_DIR", DLUseWorkDir);
    flag("DL_AUTO_SAVE_DIF_LIST", DLAutoSaveDifList);
    flag("DL_AUTO_SHOW_DIF_FORM", DLAutoShowDifForm);
    flag("DL_SHOW_EQUAL_FEATURES", DLShowEqualFeatures);
    flag("DL_SHOW_EQUAL_TYPES", DLShowEqualTypes);
    for (int i = 0; i < dlCategoryCount; ++i) {
        // The helper needs an int reference while the colours are quint32, so the value goes
        // through a local copy and is put back; on a save that changes nothing.
        int color = int(DLColors[size_t(i)]);
        number(QStringLiteral("DL_COLOR_%1").arg(i), color);
        DLColors[size_t(i)] = quint32(color);
        TransferFont(i, save);
    }
    flag("FN_DELETE_INVALID_DATA", FNDeleteInvalidData);
    flag("CP_CHECK_MODEL_YEAR", CPCheckModelYear);
    str(Key("PL_WORK_DIR"), PLWorkDir);
    flag("PL_USE_WORKDIR", PLUseWorkDir);
    str(Key("PT_WORK_DIR"), PTWorkDir);
    str(Key("PT_SORT_ORDER"), PTSortOrder);
    str(Key("PT_SORT_ORDER_TRANSIT"), PTSortOrderTransit);
    // On a save this is the length of the list, empty entries included. On a load it is the
    // default for a missing count, which is 0 after SetDefaults.
    int count = int(PTNames.size());
    number(kPTNamePrefix + QStringLiteral("COUNT"), count);
    // The empty slots are made first so that each name returns to its own index. With a count of 4
    // and only PT_NAME_ITEM_1 and PT_NAME_ITEM_3 stored, entries 0 and 2 stay empty.
    if (!save) {
        PTNames.clear();
        for (int i = 0; i < count; ++i)
            PTNames << QString();
    }
    for (int i = 0; i < PTNames.size(); ++i) {
        const QString key = QStringLiteral("%1ITEM_%2").arg(kPTNamePrefix).arg(i);
        // Only the templates that have a name are written.
        if (save && !PTNames[i].isEmpty())
            s->WriteString(sec, key, PTNames[i]);
        else if (!save)
            s->ReadString(sec, key, PTNames[i], QString());
    }
    str(Key("PT_NAME_TRANSIT_"), PTNameTransit);
    flag("OH_SHOW_HELP", OHShowHelp);
    number(Key("OH_LANG_ID"), OHLangID);
    flag("OH_ONE_CLICK_OPEN", OHOneClickOpen);
}

void TZAOptions::Load()
{
    // The reset has to come first: Transfer keeps the present value for a missing key, so a second
    // Load would otherwise mix old edits with the stored settings.
    SetDefaults();
    if (m_storage)
        Transfer(false);
}

void TZAOptions::Save()
{
    if (m_storage)
        Transfer(true);
}

// Copies the settings in memory only; the profile changes when dest is saved. A new setting has to
// be added here as well as in SetDefaults and Transfer, or the copy keeps its old value.
void TZAOptions::AssignTo(TZAOptions &dest) const
{
    if (&dest == this)
        return;
    // The folders go through the setters, so dest gets them with a closing '/' even if this
    // object's field lacks one.
    dest.SetXLDir(XLDir);
    dest.XLUseWorkDir = XLUseWorkDir;
    dest.XLMotorNameFormat = XLMotorNameFormat;
    dest.SetDLDir(DLDir);
    dest.DLUseWorkDir = DLUseWorkDir;
    dest.DLAutoSaveDifList = DLAutoSaveDifList;
    dest.DLAutoShowDifForm = DLAutoShowDifForm;
    dest.DLShowEqualFeatures = DLShowEqualFeatures;
    dest.DLShowEqualTypes = DLShowEqualTypes;
    dest.DLColors = DLColors;
    dest.DLFonts = DLFonts;
    dest.CPCheckModelYear = CPCheckModelYear;
    dest.OHShowHelp = OHShowHelp;
    dest.OHLangID = OHLangID;
    dest.OHOneClickOpen = OHOneClickOpen;
    dest.FNDeleteInvalidData = FNDeleteInvalidData;
    dest.PTNames = PTNames;
    dest.PTNameTransit = PTNameTransit;
    dest.SetPTWorkDir(PTWorkDir);
    dest.SetPLWorkDir(PLWorkDir);
    dest.PTSortOrder = PTSortOrder;
    dest.PTSortOrderTransit = PTSortOrderTransit;
    dest.PLUseWorkDir = PLUseWorkDir;
}

// A number outside the categories answers kNoColor, and SetColor ignores one, so callers need no
// range check of their own.
quint32 TZAOptions::GetColor(int i) const
{
    return i >= 0 && i < dlCategoryCount ? DLColors[size_t(i)] : kNoColor;
}

void TZAOptions::SetColor(int i, quint32 c)
{
    if (i >= 0 && i < dlCategoryCount)
        DLColors[size_t(i)] = c;
}

// Points at the stored font, not at a copy, so a later SetFont or Load shows through it. The
// answer is null for a number outside the categories, and callers must test for that.
const TZAFont *TZAOptions::GetFont(int i) const
{
    return i >= 0 && i < dlCategoryCount ? &DLFonts[size_t(i)] : nullptr;
}

void TZAOptions::SetFont(int i, const TZAFont &f)
{
    if (i >= 0 && i < dlCategoryCount)
        DLFonts[size_t(i)] = f;
}

// -1 stands for the transit template. Other numbers index the list from 1 up to its last entry:
// with three entries, 1 and 2 answer a name and 3 answers an empty text.
void TZAOptions::GetPTName(int n, QString &text) const
{
    if (n == -1)
        text = PTNameTransit;
    else if (n >= 1 && n <= PTNames.size() - 1)
        text = PTNames[n];
    else
        text.clear();
}

void TZAOptions::SetPTName(int n, const QString &text)
{
    if (n == -1) {
        PTNameTransit = text;
        return;
    }
    // Other negative numbers name no template.
    if (n < 0)
        return;
    // The list grows with empty names until n is a valid index: setting number 3 in an empty list
    // makes four entries, 0 to 3, and fills the last.
    while (PTNames.size() <= n)
        PTNames << QString();
    PTNames[n] = text;
}

void TZAOptions::SetXLDir(const QString &path)
{
    XLDir = WithPathDelimiter(path);
}

void TZAOptions::SetDLDir(const QString &path)
{
    DLDir = WithPathDelimiter(path);
}

void TZAOptions::SetPLWorkDir(const QString &path)
{
    PLWorkDir = WithPathDelimiter(path);
}

void TZAOptions::SetPTWorkDir(const QString &path)
{
    PTWorkDir = WithPathDelimiter(path);
}

// Makes a new sorter, owned by the caller, with the sort order for kind 0 (normal) or 1 (transit).
// For another kind it is returned as constructed, with no order text set.
std::unique_ptr<TVehicleSortUtility> TZAOptions::CreateSortUtility(int kind) const
{
    auto utility = std::make_unique<TVehicleSortUtility>();
    if (kind == 0)
        utility->SetOptionText(PTSortOrder);
    else if (kind == 1)
        utility->SetOptionText(PTSortOrderTransit);
    return utility;
}

TZAOptions &GlobalOptions()
{
    // Built on the first call, which should come after the application object exists, because the
    // default folders are taken from the application's path. It holds defaults until someone calls
    // Load.
    static TZAOptions options;
    return options;
}

// ---- language

void TCRLangCommObject::SetLanguageID(int id)
{
    // The ID is stored before OnChange runs, so a handler that reads the options already finds the
    // new language.
    if (Options)
        Options->OHLangID = id;
    if (OnChange)
        OnChange(this);
}

TZLangData *TCRLangCommObject::LanguageData()
{
    // Null when there is no language source or when it is of another class.
    return dynamic_cast<TZLangData *>(GetLanguageSource());
}

int TCRLangCommObject::GetLanguageID()
{
    if (TZLanguageSource *source = GetLanguageSource())
        return source->ActiveLanguage();
    return 0;
}

void TCRLangCommObject::GetLanguageName(QString &text)
{
    TZLanguageSource *source = GetLanguageSource();
    const int id = GetLanguageID();
    // The ID is used as an index into the source's language list, so it is checked against both
    // ends first; without a source or with an ID out of range the text is emptied.
    text = source && id >= 0 && id < source->Languages().size() ? source->Languages()[id] : QString();
}

void TCRLangCommObject::SetOptions(TZAOptions *options)
{
    // The options must be in place before SetLanguageID, which writes to them. It stores the same
    // ID back, so the real effect is that OnChange announces the language of the new options. Null
    // detaches the options without a notice.
    Options = options;
    if (options)
        SetLanguageID(options->OHLangID);
}

} // namespace nuxo

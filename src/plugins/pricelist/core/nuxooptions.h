#pragma once
// The plug-in's user settings, kept in the terminal's profile on the server under
// "NUXO_OPTIONS", and its view of the program's language.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class QFont;
class TZLangData;

namespace nuxo {

class TVehicleSortUtility;

// The terminal profile as the options read and write it: an empty text and a stored 0 read
// as the default. Without a logged-in session reads answer the defaults and writes do nothing.
class TIniFileData
{
public:
    virtual ~TIniFileData() = default;
    virtual void WriteString(const QString &section, const QString &key, const QString &text);
    virtual void ReadString(const QString &section, const QString &key, QString &text, const QString &def);
    virtual void WriteBool(const QString &section, const QString &key, bool value);
    virtual bool ReadBool(const QString &section, const QString &key, bool def);
    virtual void WriteInteger(const QString &section, const QString &key, int value);
    virtual int ReadInteger(const QString &section, const QString &key, int def);
};

// A font of the difference list; the colour has red in the lowest byte.
struct TZAFont
{
    QString Face = QStringLiteral("Arial");
    int Size = 8;
    quint32 Color = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    QFont ToFont() const;
    bool operator==(const TZAFont &) const = default;
};

// The difference list's categories (colours and fonts).
enum : int {
    dlHeader = 0, dlEqualType, dlDifferentType, dlNewType, dlOldType,
    dlEqualFeature, dlDifferentFeature, dlNewFeature, dlOldFeature, dlCategoryCount
};

class TZAOptions
{
public:
    static constexpr const char *kSection = "NUXO_OPTIONS";
    static constexpr quint32 kNoColor = 0x1FFFFFFF;

    TZAOptions();
    ~TZAOptions();
    TZAOptions(const TZAOptions &) = delete;
    TZAOptions &operator=(const TZAOptions &) = delete;

    void SetDefaults();
    void Load();
    void Save();
    void AssignTo(TZAOptions &dest) const;
    // The profile adapter (the options own it); tests give one of their own.
    void SetStorage(std::unique_ptr<TIniFileData> storage) { m_storage = std::move(storage); }
    TIniFileData *Storage() const { return m_storage.get(); }

    quint32 GetColor(int i) const;
    void SetColor(int i, quint32 c);
    const TZAFont *GetFont(int i) const;
    void SetFont(int i, const TZAFont &f);

    int PTNameCount() const { return int(PTNames.size()); }
    // -1 the transit template; 1 to count - 1 the numbered ones; anything else empty.
    void GetPTName(int n, QString &text) const;
    void SetPTName(int n, const QString &text);

    void SetXLDir(const QString &path);
    void SetDLDir(const QString &path);
    void SetPLWorkDir(const QString &path);
    void SetPTWorkDir(const QString &path);
    void SetPTSortOrder(const QString &text) { PTSortOrder = text; }
    // A sort utility set to the normal (0) or transit (1) order; the caller owns it.
    std::unique_ptr<TVehicleSortUtility> CreateSortUtility(int kind) const;

    QString XLDir;
    bool XLUseWorkDir = false;
    QString XLMotorNameFormat;
    QString DLDir;
    bool DLUseWorkDir = false;
    bool DLAutoSaveDifList = false;
    bool DLAutoShowDifForm = true;
    bool DLShowEqualFeatures = false;
    bool DLShowEqualTypes = false;
    std::array<quint32, dlCategoryCount> DLColors{};
    std::array<TZAFont, dlCategoryCount> DLFonts{};
    bool CPCheckModelYear = true;
    bool OHShowHelp = true;
    int OHLangID = 2;
    bool OHOneClickOpen = false;
    bool FNDeleteInvalidData = true;
    QStringList PTNames;
    QString PTNameTransit;
    QString PTWorkDir;
    QString PLWorkDir;
    QString PTSortOrder;
    QString PTSortOrderTransit;
    bool PLUseWorkDir = false;

private:
    void Transfer(bool save);
    void TransferFont(int i, bool save);
    std::unique_ptr<TIniFileData> m_storage;
};

// A folder with its closing separator: empty stays empty, a path that ends in one stays.
QString WithPathDelimiter(const QString &path);

// The plug-in's window on the program's language.
class TCRLangCommObject
{
public:
    virtual ~TCRLangCommObject() = default;
    virtual void SetLanguageID(int id);
    // The active language of the program's language source; 0 without one.
    virtual int GetLanguageID();
    // The program's language store when it is the database-backed one.
    virtual TZLangData *LanguageData();
    virtual void ChangeLanguage(TZAOptions *) {}
    virtual int LanguageKind() { return 0; }
    virtual void GetLanguageName(QString &text);
    void SetOptions(TZAOptions *options);

    TZAOptions *Options = nullptr;
    std::function<void(TCRLangCommObject *)> OnChange;
};

// The user object the plug-in window's step frames hold; a plain marker without data.
class TUserHandler
{
};

// The options of the program's run, made with the defaults.
TZAOptions &GlobalOptions();

} // namespace nuxo

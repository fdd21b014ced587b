#pragma once
// Version information of a program file. Linux executables carry no version
// resource: the only file that has information is the running program itself,
// whose version is the application version (QCoreApplication::applicationVersion,
// set at start-up). Every other file reads as having no information.

#include <QObject>
#include <QString>

// "a.b.c.d" from the four 16-bit halves, the most significant first.
QString VersionToText(quint32 mostSignificant, quint32 leastSignificant);

class TZVersionInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)

public:
    struct FixedInfo
    {
        quint32 FileVersionMS = 0;
        quint32 FileVersionLS = 0;
        quint32 ProductVersionMS = 0;
        quint32 ProductVersionLS = 0;
    };

    explicit TZVersionInfo(QObject *owner = nullptr);

    const QString &FileName() const { return m_fileName; }
    // Another existing file is loaded; a missing file is ignored and the previous one stays.
    void SetFileName(const QString &fileName);

    // The name passes through the house naming rule first.
    void SetName(const QString &name, bool loadingFromResource = false);

    bool HasInformation() const { return m_valid; }
    QString FileVersionText() const;
    // A value of the string table ("FileVersion", "ProductVersion", "ProductName",
    // "CompanyName"); empty without information or such value.
    QString GetStringValue(const QString &name) const;
    // The first translation as eight upper-case hexadecimal digits, language first.
    QString TranslationHex() const;
    FixedInfo GetFixedInfo() const;

private:
    void load();

    QString m_fileName;
    bool m_valid = false;
    QString m_version;
    QString m_productName;
    QString m_companyName;
};

#pragma once
// An office double for the price-list tests: it records what reached it (workbooks opened,
// closed and saved, macros run with their arguments) and answers the workbook protocol's
// macros from prepared values; and a price list of one model as its range macro answers it.

#include "office/ovapi.h"
#include "office/ovdocprops.h"
#include "plugins/pricelist/core/excelobj.h"
#include "plugins/pricelist/core/nuxoshared.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include <QStringList>
#include <QVariant>
#include <stdexcept>

namespace pricelisttest {

// The seeded Škoda make and its first model.
constexpr int kSkoda = 43001, kOctavia = 43001;

// What the client hands the plug-in for the seeded Škoda range: the session, the make and the
// default tax and KSH codes.
inline void ShareSkodaRange(TZApplicationSession *session)
{
    nuxo::TPluginShared &shared = nuxo::PluginShared();
    shared.Session = session;
    shared.ActiveBrandId = kSkoda;
    shared.DefaultTaxIds[0][0] = shared.DefaultTaxIds[0][1] = shared.DefaultTaxIds[1][0] = 1;
    shared.DefaultKshIds[0] = 11;
}

struct OfficeLog
{
    int made = 0, quit = 0, released = 0, opened = 0, closed = 0, created = 0;
    QStringList savedAs, macros;
    QList<QVariantList> macroArgs;
    // What the workbook's version macro answers; none: the workbook has no such macro.
    QVariant scriptVersion = 1.87;
    // What "Delphi_GetVehicles" answers.
    QVariant range;
    // Who saved the workbook last, as its document properties tell.
    QString lastModifier;
};

class TFakeOffice : public TOVAbstractOffice
{
public:
    explicit TFakeOffice(OfficeLog &log) : m_log(log) { ++m_log.made; }
    bool GetAppOpen() override { return appOpen; }
    bool GetDocSaved() override { return saved; }
    TOVWindowState GetWindowState() override { return state; }
    void RunMacro(const QString &, const QVariantList &) override {}
    QVariant CallMacro(const QString &name, const QVariantList &args) override
    {
        if (!AllowDocumentMacros || !docOpen)
            throw std::runtime_error("macros off");
        m_log.macros << name;
        m_log.macroArgs << args;
        if (name.endsWith(QLatin1String("Missing")))
            throw std::runtime_error("no such macro");
        if (name.endsWith(QLatin1String("GetScriptVersion")) && !m_log.scriptVersion.isValid())
            throw std::runtime_error("no such macro");
        if (name.endsWith(QLatin1String("Delphi_GetVehicles")))
            return m_log.range;
        if (name.endsWith(QLatin1String("Delphi_GetNamedCell")))
            return args.value(0) == QLatin1String("PL_VERSION") ? QVariant(QStringLiteral("2027/1"))
                                                                : QVariant(46388.0);
        return m_log.scriptVersion;
    }
    TOVDocumentProperties *CreateDocProps() override
    {
        auto *props = new TOVDocPropStorrage;
        props->SetByIndex(6, m_log.lastModifier);
        return props;
    }
    bool lost = false, appOpen = false, docOpen = false, saved = true;
    // The office refuses to change its window; the document's state cannot be read.
    bool windowFails = false, docCheckFails = false;
    TOVWindowState state = ovwsHidden;
    QString docName;

protected:
    bool DoGetDocOpen() override
    {
        if (docCheckFails)
            throw std::runtime_error("document gone away");
        return docOpen && !lost;
    }
    QString DoGetDocName() override { return docName; }
    void DoSetWindowState(TOVWindowState s) override
    {
        if (windowFails)
            throw std::runtime_error("window refused");
        state = s;
    }
    void DoOpenApp() override { appOpen = true; }
    void DoCloseApp(bool quit) override
    {
        if (quit)
            ++m_log.quit;
        appOpen = false;
    }
    void DoReleaseApp() override { ++m_log.released; }
    void DoNewDoc(const QString &templateFile) override
    {
        ++m_log.created;
        docOpen = true;
        docName = templateFile;
    }
    void DoOpenDoc(const QString &fileName) override
    {
        ++m_log.opened;
        docOpen = true;
        docName = fileName;
    }
    void DoCloseDoc(bool) override
    {
        ++m_log.closed;
        docOpen = false;
    }
    void DoSaveDoc(const QString &fileName) override { m_log.savedAs << fileName; }
    void DoSavePDF(const QString &) override {}
    void DoReleaseDoc() override {}
    bool DoCheckConnection() override { return !lost; }

private:
    OfficeLog &m_log;
};

// While it lives, the automation objects work on the double; the workbook file exists, empty.
class FakeOfficeScope
{
public:
    FakeOfficeScope() : m_previous(nuxo::TExcelObj::OfficeFactory())
    {
        nuxo::TExcelObj::OfficeFactory() = [this] {
            auto office = std::make_unique<TFakeOffice>(log);
            office->AfterConstruction();
            last = office.get();
            return std::unique_ptr<TOVAbstractOffice>(std::move(office));
        };
        book = dir.filePath(QStringLiteral("arlista.xls"));
        QFile f(book);
        bookMade = dir.isValid() && f.open(QIODevice::WriteOnly);
    }
    ~FakeOfficeScope() { nuxo::TExcelObj::OfficeFactory() = m_previous; }
    FakeOfficeScope(const FakeOfficeScope &) = delete;
    FakeOfficeScope &operator=(const FakeOfficeScope &) = delete;

    OfficeLog log;
    TFakeOffice *last = nullptr;
    QTemporaryDir dir;
    QString book;
    bool bookMade = false;

private:
    nuxo::TExcelObj::TOfficeFactory m_previous;
};

// A price list of one model with one type and one feature, as the workbook's macro answers it;
// force is the type's motor power.
// A model's colour combinations: one block of the model, one exterior colour, one carpet.
// A second key adds a block row of the same colours below the first.
inline QVariantList Colours(const QString &model, const QString &second = QString())
{
    auto row = [](std::initializer_list<QVariant> cells) { return QVariant(QVariantList(cells)); };
    QVariantList blocks{row({model, QStringLiteral("P1"), QStringLiteral("C1")})};
    QVariantList combinations{row({QStringLiteral("x")})};
    if (!second.isEmpty()) {
        blocks << row({second, QStringLiteral("P1"), QStringLiteral("C1")});
        combinations << row({QStringLiteral("x")});
    }
    return {blocks, QVariantList{row({QStringLiteral("E1")})}, combinations, QVariantList()};
}

// The groups and the carpet colour, carpet pattern and exterior colour tables.
inline QVariantList CommonData()
{
    auto table = [](const char *code, const char *name) {
        return QVariant(
            QVariantList{QVariant(QVariantList{QString::fromUtf8(code), QString::fromUtf8(name)})});
    };
    return {table("1", "Kényelem"), table("C1", "Fekete"), table("P1", "Szövet"), table("E1", "Holdfehér")};
}

inline QVariant PriceListRange(const QVariant &force, const QString &headType = QStringLiteral("Style"),
                               const QVariantList &typePrices = {1.0, 2.0, 3.0, QVariant()},
                               const QString &colourModel = QStringLiteral("Octavia"),
                               const QString &secondColourKey = QString())
{
    const QVariantList motor{
        1.5, force, QString(), QStringLiteral("DSG"), QStringLiteral("FWD"), QStringLiteral("B")};
    const QVariantList type{QStringLiteral("Style"),
                            QStringLiteral("Combi"),
                            motor,
                            typePrices,
                            QStringLiteral("SZGK"),
                            QVariant()};
    const QVariantList feature{QStringLiteral("Napfénytető"),
                               QVariantList{1.0, 2.0, 3.0, 0.0},
                               QVariantList{QStringLiteral("O")},
                               1,
                               QVariant(),
                               QStringLiteral("PLG"),
                               QVariant(),
                               QVariant(),
                               QVariant(),
                               QVariant()};
    const QVariantList table{QVariantList{QStringLiteral("x")}};
    // The feature list's header: the type's column and its ancestor.
    const QVariantList head{QVariantList{headType}, QVariantList{QString()}};
    QVariantList locations;
    for (const char *cell : {"A1", "B5", "C5", "D5", "J5", "K5", "L5", "M5", "N5", "O5"})
        locations << QStringLiteral("[arlista.xls]'Octavia'!") + QString::fromLatin1(cell);
    const QVariantList model{QStringLiteral("Octavia"),
                             QVariantList{QVariant(type)},
                             QVariantList{head, QVariantList{QVariant(feature)}, QVariantList()},
                             QVariantList(),
                             Colours(colourModel, secondColourKey),
                             QStringLiteral("2027"),
                             locations,
                             QVariant()};
    return QVariantList{QVariant(model), CommonData()};
}

// The seeded Octavia as its workbook gives it: the Style dearer than the database has it and a
// new RS, by default with the Style's motor; prices agree with the 27 % VAT. The RS's motor
// is given as its volume, force, note and fuel text.
struct TPriceListMotor
{
    double volume = 1.5;
    int force = 150;
    const char *note = "TSI";
    const char *fuel = "B";
};

inline QVariant OctaviaPriceList(const TPriceListMotor &rsMotor = {})
{
    auto type = [](const QString &name, const TPriceListMotor &m, double gross) {
        return QVariant(
            QVariantList{name, QStringLiteral("Combi"),
                         QVariantList{m.volume, m.force, QString::fromLatin1(m.note), QStringLiteral("DSG"),
                                      QStringLiteral("FWD"), QString::fromLatin1(m.fuel)},
                         QVariantList{gross / 1.27 * 0.92, gross / 1.27, gross, 450000.0},
                         QStringLiteral("SZGK"), QStringLiteral("NX5") + name.left(2).toUpper()});
    };
    auto feature = [](const QString &name, const QString &style, const QString &rs) {
        return QVariant(QVariantList{name, QVariantList{350000.0, 400000.0, 508000.0, 0.0},
                                     QVariantList{style, rs}, 1, QVariant(), name.left(3).toUpper(),
                                     QVariant(), QVariant(), QVariant(), QVariant()});
    };
    const QVariantList head{QVariantList{QStringLiteral("Style"), QStringLiteral("RS")},
                            QVariantList{QString(), QStringLiteral("Style")}};
    const QVariantList table{QVariantList{QStringLiteral("x")}};
    QVariantList locations;
    for (const char *cell : {"A1", "B5", "C5", "D5", "J5", "K5", "L5", "M5", "N5", "O5"})
        locations << QStringLiteral("[skoda_2027.xls]'Octavia'!") + QString::fromLatin1(cell);
    const QVariantList model{
        QStringLiteral("Octavia"),
        QVariantList{type(QStringLiteral("Style"), {}, 14500000),
                     type(QStringLiteral("RS"), rsMotor, 18900000)},
        QVariantList{head,
                     QVariantList{feature(QStringLiteral("Panoráma napfénytető"), QStringLiteral("E"),
                                          QStringLiteral("S")),
                                  feature(QStringLiteral("Sportülések"), QString(), QStringLiteral("S"))},
                     QVariantList()},
        QVariantList(),
        Colours(QStringLiteral("Octavia")),
        QStringLiteral("2026"),
        locations,
        QVariant()};
    return QVariantList{QVariant(model), CommonData()};
}

} // namespace pricelisttest

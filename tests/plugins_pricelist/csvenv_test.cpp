// The vehicle range exchange set: the ".vrx" header with sizes and digests, and one ".csv"
// file per class.

#include "plugins/pricelist/core/csvenv.h"
#include "plugins/pricelist/core/vchdataspace.h"
#include "plugins/pricelist/core/vchobjects.h"

#include "base/cp1250.h"
#include "base/inifile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace nuxo;

// Opens without text mode, so the line ends stay CR LF and the length and digest match the file on
// disk. A file that cannot be opened gives an empty array, hence the callers' checks for emptiness
// before they compare.
QByteArray ReadAll(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The folder is declared first: base is built from it, and it is removed last, after env and space
// are gone. Creating an object in space puts nothing in the exchange set; a test has to store it
// in env, directly or through the space.
struct ExchangeSet
{
    QTemporaryDir dir;
    TVchDataSpace space;
    TCSVEnv env;
    QString base = dir.filePath(QStringLiteral("skoda_2026"));

    TVchBrand *Brand(const QString &name)
    {
        auto *b = space.NewObject<TVchBrand>();
        b->SetName(name);
        return b;
    }
    TVchModel *Model(TVchBrand *brand, const QString &name)
    {
        auto *m = space.NewObject<TVchModel>();
        m->SetName(name);
        m->SetBrand(brand);
        return m;
    }
};

// Four objects of three classes are stored, the model before the brand it refers to. The position
// of a class is fixed by its first object, so Fabia joins the model file that Octavia opened, and
// the sections become DATA_0 model, DATA_1 brand and DATA_2 tax.
TEST(VchExchangeFile, WritesOneDataFilePerClassInTheOrderFirstStored)
{
    ExchangeSet s;
    s.env.Open(s.base);
    TVchBrand *brand = s.Brand("Škoda");
    TVchModel *octavia = s.Model(brand, "Octavia");
    TVchModel *fabia = s.Model(brand, "Fabia");
    auto *tax = s.space.NewObject<TTax>();
    tax->SetValue(27);
    for (ade::TADObject *o : {static_cast<ade::TADObject *>(octavia), static_cast<ade::TADObject *>(brand),
                              static_cast<ade::TADObject *>(fabia), static_cast<ade::TADObject *>(tax)})
        s.env.Store(o);
    EXPECT_EQ(s.env.Source()->Classes.Count(), 3);
    EXPECT_EQ(s.env.Source()->Classes.IndexOfObjectClass(&TVchBrand::StaticClass()), 1);
    // Storing collects lines in memory; the files appear with this call, which has to come before
    // the source is closed.
    s.env.WriteFiles();
    s.env.CloseSource();

    TZIniFile header(s.base + ".vrx");
    EXPECT_EQ(header.ReadString("HEADER", "FileVersion", ""), "VRX/1.1");
    EXPECT_EQ(header.ReadString("HEADER", "DataCount", ""), "3");
    const QStringList tables = {"model", "brand", "tax"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const QString section = QStringLiteral("DATA_%1").arg(k);
        const QString name = header.ReadString(section, "FileName", "");
        EXPECT_EQ(name, s.base + "_" + tables[k] + ".csv");
        const QByteArray bytes = ReadAll(name);
        ASSERT_FALSE(bytes.isEmpty());
        // Size and digest are compared with the bytes as they lie on disk, CR LF included, since
        // that is what a receiver can measure.
        EXPECT_EQ(header.ReadString(section, "FileSize", ""), QString::number(bytes.size()));
        EXPECT_EQ(header.ReadString(section, "FileMD5", ""),
                  QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
        EXPECT_EQ(header.ReadString(section, "FileFormat", ""), "CSV");
        EXPECT_TRUE(bytes.endsWith("\r\n"));
    }
    const QByteArray models = ReadAll(s.base + "_model.csv");
    // Splitting at the line feed leaves the carriage return at the end of each piece, so the
    // expected lines carry it too. The last line end adds one empty piece: heading, two models and
    // the empty rest make four.
    const QList<QByteArray> lines = models.split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "MODEL_ID;MODEL_NAME;MODEL_BRAND;MODEL_DELETED;MODEL_FROMSERVICE;MODEL_PLFOOTNOTE;\r");
    // Flags are no texts and go without quotes; a footnote never set holds the fields' first 0.
    EXPECT_EQ(lines[1], octavia->GetAsString().toLatin1() + ";\"Octavia\";" + brand->GetAsString().toLatin1() +
                            ";0;0;\"0\"\r");
    EXPECT_TRUE(lines[2].startsWith(fabia->GetAsString().toLatin1() + ";\"Fabia\";"));
    // Texts go out in the 8-bit code page.
    EXPECT_TRUE(ReadAll(s.base + "_brand.csv").contains("\"\x8akoda\""));
}

TEST(VchExchangeFile, TheHeaderIsLaidOutInSectionsInTheEightBitCodePage)
{
    // A folder with accented letters: the header names the data files in the code page the
    // data files are written in, as a receiver reads them.
    ExchangeSet s;
    // The folder has to exist beforehand, because writing does not create it.
    ASSERT_TRUE(QDir(s.dir.path()).mkdir(QStringLiteral("Árlisták")));
    const QString base = s.dir.filePath(QStringLiteral("Árlisták/škoda"));
    s.env.Open(base);
    s.env.Store(s.Brand("Škoda"));
    s.env.WriteFiles();
    s.env.CloseSource();

    const QByteArray header = ReadAll(base + ".vrx");
    const QByteArray bytes = ReadAll(base + "_brand.csv");
    ASSERT_FALSE(bytes.isEmpty());
    // The header is compared byte for byte: a blank line before the first section, one after each
    // section, this order of keys and CR LF throughout. Size and digest are worked out from the
    // data file just read, so a change in the data layout does not disturb this test.
    const QByteArray expected =
        "\r\n[HEADER]\r\nFileVersion=VRX/1.1\r\nDataCount=1\r\n\r\n[DATA_0]\r\nFileName=" +
        UnicodeToCp1250(base + "_brand.csv") + "\r\nFileSize=" + QByteArray::number(bytes.size()) +
        "\r\nFileMD5=" + QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex() +
        "\r\nFileFormat=CSV\r\n\r\n";
    EXPECT_EQ(header, expected);
}

TEST(VchExchangeFile, ValuesAreWrittenAsTheyStand)
{
    // A default-constructed locale is a copy of the current default. It is kept because setDefault
    // acts on the whole process, and it is put back before the checks, since a failed ASSERT
    // returns at once and would leave Hungarian set for later tests.
    QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    ExchangeSet s;
    s.env.Open(s.base);
    auto *motor = s.space.NewObject<TVchMotor>();
    motor->SetName("1.5 TSI; ACT");
    motor->SetPowerLE(150);
    auto *v = s.space.NewObject<TVehicle>();
    // Under the Hungarian locale this price would read 8661417,32 if it were formatted for
    // display.
    v->SetPrice(vch::PRICE_NET, 8661417.32);
    // An invalid variant makes the field Null, which must come out as an empty column and not as 0
    // or a pair of quotes.
    v->FieldByIndex(vch::PRICE_REGTAX)->SetData(QVariant());
    v->SetMotor(motor);
    s.env.Store(motor);
    s.env.Store(v);
    s.env.WriteFiles();
    s.env.CloseSource();
    QLocale::setDefault(previous);

    const QList<QByteArray> motors = ReadAll(s.base + "_motor.csv").split('\n');
    ASSERT_GE(motors.size(), 2);
    // A semicolon inside a text stays as it is, between the quotes.
    EXPECT_TRUE(motors[1].startsWith(motor->GetAsString().toLatin1() + ";\"1.5 TSI; ACT\";"));
    EXPECT_TRUE(motors[1].contains(";150;"));
    const QList<QByteArray> vehicles = ReadAll(s.base + "_vehicle.csv").split('\n');
    ASSERT_GE(vehicles.size(), 2);
    // A plain split works here because no text of this vehicle holds a semicolon; the motor's name
    // above would be cut in two. Twenty columns need nineteen separators, while the heading has
    // twenty through its closing one.
    const QList<QByteArray> cols = vehicles[1].split(';');
    ASSERT_EQ(cols.size(), 20);
    EXPECT_EQ(cols[6], motor->GetAsString().toLatin1()); // the motor reference gives the motor's ID
    EXPECT_EQ(cols[9], "8661417.32");                     // the point, whatever the locale
    EXPECT_EQ(cols[11], "");                              // Null
    EXPECT_EQ(vehicles[0].count(';'), 20);
}

// The first export writes brand as DATA_0 and model as DATA_1. The second has the model alone, so
// DATA_0 now names the model file and DATA_1 is left over with the same name. DataCount is what
// tells a reader how many sections are valid.
TEST(VchExchangeFile, ExportingAgainUpdatesTheHeaderInPlace)
{
    ExchangeSet s;
    {
        // The inner block closes the file, so its text is on disk before the export reads and
        // extends it.
        QFile f(s.base + ".vrx");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[SENDER]\r\nDealer=Autó Kft.\r\n\r\n");
    }
    TVchBrand *brand = s.Brand("Škoda");
    TVchModel *model = s.Model(brand, "Kamiq");
    s.env.Open(s.base);
    s.env.Store(brand);
    s.env.Store(model);
    s.env.WriteFiles();
    s.env.CloseSource();

    // Opening again starts an empty set: the brand of the first round is not carried over.
    s.env.Open(s.base);
    s.env.Store(model);
    s.env.WriteFiles();
    s.env.CloseSource();

    TZIniFile header(s.base + ".vrx");
    EXPECT_EQ(header.ReadString("HEADER", "DataCount", ""), "1");
    EXPECT_EQ(header.ReadString("DATA_0", "FileName", ""), s.base + "_model.csv");
    // The earlier, larger set's section and the sender's own section stay.
    EXPECT_EQ(header.ReadString("DATA_1", "FileName", ""), s.base + "_model.csv");
    EXPECT_EQ(header.ReadString("SENDER", "Dealer", ""), "Autó Kft.");
    QStringList sections;
    header.ReadSections(sections);
    EXPECT_EQ(sections.filter("DATA_").size(), 2);
}

TEST(VchExchangeFile, AbandonedOrFailedExportsLeaveWhatWasThere)
{
    ExchangeSet s;
    s.env.Open(s.base);
    s.env.CloseSource();
    EXPECT_FALSE(QFile::exists(s.base + ".vrx"));

    TVchBrand *brand = s.Brand("Škoda");
    // Closing has ended the set, and storing with none open is an error rather than a silent loss.
    EXPECT_THROW(s.env.Store(brand), ::Exception);

    const QString missing = s.dir.filePath("nincs/ilyen/mappa/arlista");
    // A missing folder is not noticed on opening or storing, but when the files are written. The
    // set still has to be closed after that failure, and the same env can then be opened for
    // another place.
    s.env.Open(missing);
    s.env.Store(brand);
    EXPECT_THROW(s.env.WriteFiles(), qiro::EInOutError);
    s.env.CloseSource();

    // Storing through the data space reaches the exchange set.
    s.space.SetEnvironment(&s.env);
    s.env.Open(s.base);
    auto *fresh = s.space.NewObject<TVchBrand>();
    fresh->SetName("Cupra");
    s.space.StoreObject(fresh);
    ASSERT_EQ(s.env.Source()->Classes.Count(), 1);
    // The heading and the one brand: the heading line is added together with the first object of a
    // class.
    EXPECT_EQ(s.env.Source()->Classes.At(0)->Lines.size(), 2);
    s.env.CloseSource();
    // Inside ExchangeSet env is destroyed before space, so the pointer is taken back while both
    // exist.
    s.space.SetEnvironment(nullptr);
    EXPECT_FALSE(QFile::exists(s.base + ".vrx"));
}

} // namespace

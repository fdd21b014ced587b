/*
 * Builds the content of export files in memory and writes it to disk. The header, table, section
 * and VIN functions return text or bytes without touching a file; UctWriteLines converts lines to
 * Windows-1250 and hands them to UctWriteBytes, where the disk work and its error handling sit.
 * UctExportFilePath checks a file name and joins it to the folder; the writers take their file
 * name as given and do not call it.
 */
#include "finance/core/uctwriters.h"

#include "base/cp1250.h"
#include "base/inifile.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>

namespace qiro::finance {

QString UctDocumentHeader()
{
    return QStringLiteral(
        "Veta;DD;CD;Datum;Ucet;HS;MD;Dal;Cfak;PKV;Zak;Oper;Kodm;MdMena;DalMena;Dat_spl;Clo;Cinn;Uct1;Uct2;Subj_ID;VV;"
        "TD;Tuzem;Sadzba;Zaklad;Dan;Zaklad_CM;Dan_CM;Poloz;Povpl;Intra;Datvys;Datvzp;Datpri;Odpocet;Kodpu;Pcbu;Cbu;SS;"
        "zak;suvzt;IC_DPH;c_dan_dokl;c_pov_dokl;kv_colne;kv_druh_tovaru;kv_mnozstvo;kv_mj;kv_dokl_erp;kv_cast_pov;"
        "IBAN");
}

QString UctPartnerHeader()
{
    return QStringLiteral(
        "subj_id;druh_subj_id;subj_cissubj;obec_kod;subj_cissubj2;subj_stat_cis;subj_ico;subj_krnaz;subj_stav;"
        "subj_nazov;subj_nazov2;subj_ulica;subj_ulica2;subj_psc;subj_obec;subj_miesto_podn;subj_dod;subj_odb;"
        "subj_nepl;subj_rodne_cislo;subj_plat_dph;subj_dic;subj_dic3;subj_sidlo;subj_pozn;subj_fyzos");
}

QString UctVinHeader()
{
    return QStringLiteral("vin;nazov");
}

namespace {

// 32 bytes of table header, 19 field descriptors of 32 bytes and the terminator at 640 make 641;
// the remaining 263 bytes stay zero. Adding a field changes this length and the terminator's
// place.
constexpr int kHeaderLength = 904;
constexpr int kRecordLength = 248;

struct UctField
{
    const char *name;
    char type;
    int displacement, length, decimals;
};

// Each displacement is the one before plus its length (1 + 8 = 9, 9 + 12 = 21), and the last, 198
// + 50, gives the record length of 248. Position 0 is the deletion flag of the table format, which
// the record text must bring itself.
constexpr UctField kFields[] = {
    {"ICO", 'C', 1, 8, 0},       {"CISLO_FAKT", 'C', 9, 12, 0}, {"DATUM_SPL", 'D', 21, 8, 0},
    {"ANAL_MD", 'C', 29, 6, 0},  {"STR_MD", 'C', 35, 8, 0},     {"SUMA", 'N', 43, 12, 2},
    {"ANAL_D", 'C', 55, 6, 0},   {"STR_D", 'C', 61, 7, 0},      {"DPH", 'C', 68, 2, 0},
    {"DATUM_D", 'D', 70, 8, 0},  {"DATUM_K", 'D', 78, 8, 0},    {"MENA", 'C', 86, 3, 0},
    {"KURZ", 'N', 89, 12, 6},    {"RIADOK", 'C', 101, 2, 0},    {"NAZOV", 'C', 103, 30, 0},
    {"ULICA", 'C', 133, 30, 0},  {"MESTO", 'C', 163, 30, 0},    {"PSC", 'C', 193, 5, 0},
    {"POZ", 'C', 198, 50, 0},
};

// Low byte first: 904 is 0x0388 and is stored as 88 03.
void putLe16(QByteArray &bytes, int at, int value)
{
    bytes[at] = char(value & 0xff);
    bytes[at + 1] = char((value >> 8) & 0xff);
}

} // namespace

QByteArray UctUnisoftTable(const QStringList &records)
{
    QByteArray out(kHeaderLength, '\0');
    out[0] = char(0x30);
    out[1] = char(0x0C);
    out[2] = char(0x02);
    out[3] = char(0x11);
    putLe16(out, 4, int(records.size()) & 0xffff);
    putLe16(out, 8, kHeaderLength);
    putLe16(out, 10, kRecordLength);
    out[29] = char(0xC8);
    int at = 32;
    for (const UctField &f : kFields) {
        // The name slot has 11 bytes and the longest name, CISLO_FAKT, has 10, so a zero from the
        // initial fill ends it.
        const QByteArray name(f.name);
        for (int i = 0; i < name.size(); ++i)
            out[at + i] = name.at(i);
        out[at + 11] = f.type;
        out[at + 12] = char(f.displacement & 0xff);
        out[at + 13] = char((f.displacement >> 8) & 0xff);
        out[at + 16] = char(f.length);
        out[at + 17] = char(f.decimals);
        at += 32;
    }
    out[640] = char(0x0D);
    for (const QString &record : records) {
        QByteArray bytes = UnicodeToCp1250(record);
        // Padding is measured after conversion, in bytes, because a reader of the table expects
        // record n (from 0) at 904 + n x 248.
        if (bytes.size() < kRecordLength)
            bytes.append(QByteArray(kRecordLength - bytes.size(), ' '));
        out.append(bytes);
    }
    out.append(char(0x1A));
    return out;
}

// Year, date and time come from the one `now`, so they agree: 5 March 2024 gives Rok=24 and
// Datum=05.03.2024.
QStringList UctSectionedLines(const QStringList &lines, const QString &section, qint64 exportId,
                              const QDateTime &now)
{
    // The file's own day and time format, as its lines write their days (dd.MM.yyyy): the
    // receiving package reads it so on every machine.
    QStringList out{QStringLiteral("; Export udajov pre uctovnictvo"),
                    QStringLiteral("[Popis]"),
                    QStringLiteral("Verzia=3"),
                    QStringLiteral("Mandant=") + section,
                    QStringLiteral("Klient=0210"),
                    QStringLiteral("Rok=") + now.date().toString(QStringLiteral("yy")),
                    QStringLiteral("Cislo=") + QString::number(exportId),
                    QStringLiteral("Datum=") + now.date().toString(QStringLiteral("dd.MM.yyyy")),
                    QStringLiteral("Cas=") + now.time().toString(QStringLiteral("HH:mm:ss")),
                    QStringLiteral(";"),
                    QStringLiteral("[DATA-Start]")};
    out << lines;
    out << QStringLiteral(";") << QStringLiteral("[DATA-Koniec]") << QStringLiteral(";") << QStringLiteral("[Koniec]");
    return out;
}

QString UctVinLine(const QString &vin, const QString &typeDescription)
{
    return vin + QLatin1Char(';') + typeDescription.left(50);
}

void UctWriteBytes(const QString &fileName, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and replaces the target on commit(), so a failed or
    // short write leaves an existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw qiro::EInOutError(QStringLiteral("Nie je možné zapísať súbor %1: %2").arg(fileName, file.errorString()));
}

void UctWriteLines(const QString &fileName, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes.append(UnicodeToCp1250(line));
        bytes.append("\r\n");
    }
    UctWriteBytes(fileName, bytes);
}

QString UctExportFilePath(const QString &folder, const QString &name)
{
    // ".." is compared with the whole name, so dots inside a name such as "a..b" pass.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name == QLatin1String("..") || name == QLatin1String("."))
        throw qiro::EInOutError(QStringLiteral("Neplatný názov súboru exportu: %1").arg(name));
    // No separator is added: the folder value has to end with one.
    return folder + name;
}

} // namespace qiro::finance

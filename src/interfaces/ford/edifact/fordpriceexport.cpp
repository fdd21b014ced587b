#include "interfaces/ford/edifact/fordpriceexport.h"

#include "base/inifile.h"
#include "base/langtext.h"
#include "framework/ddbase.h"
#include "interfaces/ford/core/fordpricefiles.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <atomic>
#include <memory>

namespace qiro::ford {

namespace {

std::atomic_bool stopAsked{false};

// A text file of lines ending in CR LF, in the DOS code page. One that could not be
// made fails at its first line, which ends the run.
class TDosTextFile
{
public:
    TDosTextFile(const QString &path, const TFordPriceExportView &view) : m_file(path)
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate) && view.message)
            view.message(QStringLiteral("Error on %1 : %2").arg(QFileInfo(path).fileName(), m_file.errorString()));
    }
    void line(const QString &text)
    {
        const QByteArray bytes = ToCwi2(text) + "\r\n";
        if (!m_file.isOpen() || m_file.write(bytes) != bytes.size())
            throw qiro::EInOutError(QStringLiteral("I/O error: %1 (%2)").arg(m_file.errorString(), m_file.fileName()));
    }
    void close(const TFordPriceExportView &view)
    {
        if (!m_file.isOpen())
            return;
        if (!m_file.flush() && view.message)
            view.message(QStringLiteral("Error on %1 : %2").arg(QFileInfo(m_file).fileName(), m_file.errorString()));
        m_file.close();
    }

private:
    QFile m_file;
};

QString str(TDataSet &q, const char *column)
{
    const TField *field = q.FindField(QString::fromLatin1(column));
    return field ? field->AsString() : QString();
}

double num(TDataSet &q, const char *column)
{
    const TField *field = q.FindField(QString::fromLatin1(column));
    return field ? field->AsFloat() : 0;
}

TFordPriceRow rowOf(TDataSet &q)
{
    TFordPriceRow r;
    r.artNumber = str(q, "ARTNUMBER");
    r.description = str(q, "ART_DESCRIPION");
    r.ePartNumber = str(q, "E_PART_NUMBER");
    r.mliCode = str(q, "MLI_CODE_CODE");
    r.mliDesc = str(q, "MLI_CODE_DESC");
    r.euroCode = str(q, "FORD_EUROCODE");
    r.returnPrice = num(q, "FORD_RETURN_PRICE");
    r.vat1 = str(q, "VAT1");
    r.replTypeCode = str(q, "REPLTYPECODE");
    r.refArtNumber = str(q, "REF_ARTNUMBER");
    r.cstTarCode = str(q, "CSTTARCODE");
    r.motorCode = str(q, "MOTORCODE");
    if (const TField *from = q.FindField(QStringLiteral("FUTURE_PRICE_VALID_FROM")); from && !from->IsNull())
        r.futureValidFrom = from->AsDateTime().date();
    r.currentRecommended = num(q, "CURRENT_RECOMENDED_PRICE");
    r.futureRecommended = num(q, "FUTURE_RECOMENDED_PRICE");
    r.currentPurchase = num(q, "ORIG_CURRENT_PURCHASE_PRICE");
    r.futurePurchase = num(q, "ORIG_FUTURE_PURCHASE_PRICE");
    r.currentMarginCode = str(q, "CURRENT_MARGIN_CODE");
    r.futureMarginCode = str(q, "FUTURE_MARGIN_CODE");
    r.currentMarginValue = num(q, "CURRENT_MARGIN_VALUE");
    r.futureMarginValue = num(q, "FUTURE_MARGIN_VALUE");
    return r;
}

void openQuery(TZRpcClientDBQuery &q, const QString &sql)
{
    q.Close();
    q.SetSql({sql});
    q.Open();
}

void defineTables(TDDBASE &fohar, TDDBASE &dealer, const QString &folder)
{
    fohar.InitForCreateDBF();
    fohar.DefineField(QStringLiteral("FINISCODE"), 'C', 0, 10);
    fohar.DefineField(QStringLiteral("HUNNEV"), 'C', 0, 30);
    fohar.DefineField(QStringLiteral("BESZERZ_NE"), 'N', 2, 15);
    fohar.DefineField(QStringLiteral("CSOPORT"), 'C', 0, 3);
    fohar.CreateDBF(folder + QStringLiteral("fohar.dbf"));
    dealer.InitForCreateDBF();
    const struct
    {
        const char *name;
        char type;
        int decimals, length;
    } fields[] = {{"FINISCODE", 'C', 0, 10}, {"HUNNEV", 'C', 0, 30},    {"HUNAR_NE", 'N', 0, 15},
                  {"HUNAR_BR", 'N', 0, 15},  {"PARTNUMBER", 'C', 0, 30}, {"CSOPORT", 'C', 0, 3},
                  {"CSOPARRES", 'N', 4, 8},  {"MLI_CODE", 'C', 0, 5},    {"EUROKOD", 'C', 0, 5},
                  {"CSEREFAR", 'N', 0, 15},  {"VTSZ", 'C', 0, 15},       {"AFACODE", 'C', 0, 1},
                  {"CHANGECODE", 'C', 0, 1}, {"CHGFINIS", 'C', 0, 10}};
    for (const auto &f : fields)
        dealer.DefineField(QString::fromLatin1(f.name), f.type, f.decimals, f.length);
    dealer.CreateDBF(folder + QStringLiteral("dealer.dbf"));
    fohar.OpenDBF(folder + QStringLiteral("fohar.dbf"), true);
    dealer.OpenDBF(folder + QStringLiteral("dealer.dbf"), true);
}

} // namespace

void StopFordPriceFiles()
{
    stopAsked = true;
}

bool ExportFordPriceFiles(const QString &folderText, const QDate &validity, const TFordPriceExportView &view)
{
    stopAsked = false;
    const auto say = [&view](const QString &text) {
        if (view.message)
            view.message(text);
    };
    if (folderText.trimmed().isEmpty()) {
        say(QStringLiteral("NA DE HOVA KREALJAM A DBF-EKET ????"));
        return false;
    }
    const QString folder = QDir(folderText.trimmed()).absolutePath() + u'/';
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBQuery &q = *dm->Q();
    TDDBASE fohar, dealer;
    defineTables(fohar, dealer, folder);
    TDosTextFile priceFile(folder + QStringLiteral("FPRICEEX.DAT"), view);
    TDosTextFile strauss(folder + QStringLiteral("STRAUSS.TXT"), view);
    bool stopped = false;
    try {
        if (view.phase)
            view.phase(GetLangText(0, QStringLiteral("Árrések exportja...")));
        openQuery(q, QStringLiteral("select distinct current_margin_code code, current_margin_value value from "
                                    "supplier_ref_temp where current_margin_code is not null union "
                                    "select distinct future_margin_code, future_margin_value from supplier_ref_temp "
                                    "where future_margin_code is not null"));
        QList<std::pair<QString, double>> margins;
        for (q.First(); !q.Eof(); q.Next())
            margins.append({str(q, "CODE"), num(q, "VALUE")});
        if (view.phase)
            view.phase(GetLangText(0, QStringLiteral("MLI-k exportja...")));
        openQuery(q, QStringLiteral("select distinct mli_code_code, mli_code_desc from supplier_ref_temp where "
                                    "mli_code_code is not null"));
        QList<std::pair<QString, QString>> mliCodes;
        for (q.First(); !q.Eof(); q.Next())
            mliCodes.append({str(q, "MLI_CODE_CODE"), str(q, "MLI_CODE_DESC")});
        for (const QString &line : FordPriceFileHead(validity, margins, mliCodes))
            priceFile.line(line);

        if (view.phase)
            view.phase(GetLangText(0, QStringLiteral("Árlista export...")));
        openQuery(q, QStringLiteral("select * from supplier_ref_temp"));
        const int rows = q.RecordCount();
        if (view.progress)
            view.progress(rows, 0);
        priceFile.line(QStringLiteral("[ARLISTA]"));
        int done = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            if (stopAsked) {
                stopped = true;
                break;
            }
            const TFordPriceRow row = rowOf(q);
            const TFordPriceValues values = FordPriceValues(row, validity);
            int unknownVat = 0;
            fohar.ClearRecord();
            fohar.SetFieldAsString(QStringLiteral("FINISCODE"), ToCwi2(values.finisCode));
            fohar.SetFieldAsString(QStringLiteral("HUNNEV"), ToCwi2(values.description));
            fohar.SetFieldAsFloat(QStringLiteral("BESZERZ_NE"), values.purchase);
            fohar.SetFieldAsString(QStringLiteral("CSOPORT"), ToCwi2(values.marginCode));
            fohar.WriteDBFRecord();
            fohar.ClearRecord();
            bool known = true;
            const double gross = FordGrossPrice(values.recommended, row.vat1, &known);
            unknownVat += known ? 0 : 1;
            dealer.ClearRecord();
            dealer.SetFieldAsString(QStringLiteral("FINISCODE"), ToCwi2(values.finisCode));
            dealer.SetFieldAsString(QStringLiteral("HUNNEV"), ToCwi2(values.description));
            dealer.SetFieldAsFloat(QStringLiteral("HUNAR_NE"), values.recommended);
            dealer.SetFieldAsFloat(QStringLiteral("HUNAR_BR"), gross);
            dealer.SetFieldAsString(QStringLiteral("PARTNUMBER"), ToCwi2(values.partNumber));
            dealer.SetFieldAsString(QStringLiteral("CSOPORT"), ToCwi2(values.marginCode));
            dealer.SetFieldAsFloat(QStringLiteral("CSOPARRES"), values.markup);
            dealer.SetFieldAsString(QStringLiteral("MLI_CODE"), ToCwi2(row.mliCode));
            dealer.SetFieldAsString(QStringLiteral("EUROKOD"), ToCwi2(row.euroCode));
            dealer.SetFieldAsFloat(QStringLiteral("CSEREFAR"), row.returnPrice);
            dealer.SetFieldAsString(QStringLiteral("VTSZ"), ToCwi2(row.cstTarCode));
            dealer.SetFieldAsString(QStringLiteral("AFACODE"), ToCwi2(row.vat1));
            dealer.SetFieldAsString(QStringLiteral("CHANGECODE"), ToCwi2(row.replTypeCode));
            dealer.SetFieldAsString(QStringLiteral("CHGFINIS"), ToCwi2(row.refArtNumber));
            dealer.WriteDBFRecord();
            dealer.ClearRecord();
            priceFile.line(FordPriceListLine(row, values));
            for (const QString &line : FordStraussLines(row, values, &unknownVat))
                strauss.line(line);
            for (int i = 0; i < unknownVat; ++i)
                say(QStringLiteral("invalis afacode on %1 : %2").arg(row.artNumber.trimmed(), row.vat1));
            ++done;
            if (view.progress)
                view.progress(rows, done);
            QCoreApplication::processEvents();
        }
    } catch (...) {
        q.Close();
        fohar.CloseDBF();
        dealer.CloseDBF();
        priceFile.close(view);
        strauss.close(view);
        throw;
    }
    if (view.progress)
        view.progress(0, 0);
    q.Close();
    fohar.CloseDBF();
    dealer.CloseDBF();
    priceFile.close(view);
    strauss.close(view);
    return !stopped;
}

} // namespace qiro::ford

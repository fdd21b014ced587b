#pragma once
// The accounting module's second data module: the client side of the server's
// report-definition and dimension packages (a report definition lives on the server
// under the screen id the calling window passes), the own company's header lines for
// printed lists, a dimension's descriptor and one posting row. The session makes it
// after TKMDataModule (component name "KMAppServer") and frees it at its end. SQL texts
// the server hands back for a report are text for the report window, never run here.

#include "accounting/core/kmdimensionsql.h"

#include "base/fieldtype.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class TZRpcClientDBSession;
class TZRpcClientDBQuery;
class TZRpcClientDBStoredProc;

class TKMAppServer : public QObject
{
    Q_OBJECT
public:
    explicit TKMAppServer(TZRpcClientDBSession *session, QObject *parent = nullptr);
    ~TKMAppServer() override;
    // The session's module, made with the accounting data module by the session's factory
    // (MakeAccountingModules, also asked by TKMDataModule::Ensure); null without a session.
    static TKMAppServer *Instance();

    // One posting row by id (:pid), opened by the report and ledger windows.
    TZRpcClientDBQuery *QryGetfkvForg() const { return m_qryGetfkvForg.get(); }

    // Report definitions: true when the procedure's RESULT is 0 (a server error counts as
    // a failure, except for KMReportSave, which lets it through).
    bool KMValClose();
    bool KMReportWhereApply(const QString &value, int dimensionId, const QString &collector,
                            const QString &minus, const QString &name1, const QString &name2,
                            const QString &screenId);
    bool KMReportClear(const QString &screenId);
    bool KMReportColumnAdd(int columnId, const QString &screenId);
    bool KMReportColumnMove(int fromIndex, int toIndex, const QString &screenId);
    bool KMReportColumnDelete(int index, const QString &screenId);
    bool KMReportSelectionState(int dimensionId, const QString &value, const QString &separator,
                                const QString &screenId, bool collectorValue, int &state);
    bool KMReportLoad(const QString &reportId, const QString &screenId, bool &readOnly);
    bool KMReportSave(int mainType, const QString &title, const QString &zenthoId, const QString &screenId,
                      QString &reportId);
    // The report's SQL parts, each joined from its ten pieces.
    bool KMReportResultSelect(const QString &screenId, QString &selectText, QString &fromText,
                              QString &whereText, QString &orderText);
    bool KMReportColumnSummary(int index, const QString &wanted, const QString &kind,
                               const QString &screenId);
    bool KMReportColumnSummaryKind(int index, const QString &wanted, const QString &screenId);
    bool KMReportNew(int mainType, const QString &screenId);
    bool KMReportColumnWidth(int index, int screenWidth, int printWidth, int sumColor,
                             const QString &screenId);
    // raise: a refusal of the server reaches the caller instead of only the log.
    bool KMReportDelete(const QString &reportId, bool raise = false);
    void KMReportColumnNull(const QString &summaryKind, const QString &screenId);

    // The descriptor of a dimension; false when there is none.
    bool KMLoadDimension(int dimensionId, TDimenzioLeiroRec &dim);
    // The own company's name, address and the server name, for a printed list's header.
    void KMFillCompanyHeaderMemo(QStringList &lines);
    // The own company's name, city, and postcode with street.
    void KMFillCompanyAddressList(QStringList &lines);

private:
    // Runs a procedure with its inputs; the output parameters by lower-case name. A
    // server error is swallowed (outputs then empty) unless raise is set.
    QVariantMap run(const QString &procedure, const QList<QPair<QString, QVariant>> &inputs,
                    bool raise = false);
    static bool resultIsZero(const QVariantMap &outputs);
    // Reopens the own company rows; false when there is none.
    bool readCompany(QString &name, QString &city, QString &postcode, QString &street);

    TZRpcClientDBSession *m_session = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> m_cegNev, m_qryDimenzio, m_qryGetfkvForg;
};

// The own company's header lines in the order of the locality: "CZ" and "SK" put the
// postcode and street before the city.
QStringList KMCompanyHeaderLines(const QString &name, const QString &city, const QString &postcode,
                                 const QString &street, const QString &locality, const QString &serverName);

// The parameter type a procedure or statement input of that value is sent as.
TFieldType KMParamTypeOf(const QVariant &v);

// The same through the session's module; nothing while none is made.
bool KMLoadDimension(int dimensionId, TDimenzioLeiroRec &dim);
// The own company's name, city, and postcode with street, by the name other windows use.
inline void KMFillOwnCompanyLines(QStringList &lines)
{
    if (TKMAppServer *s = TKMAppServer::Instance())
        s->KMFillCompanyAddressList(lines);
    else
        lines.clear();
}

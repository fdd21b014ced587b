#pragma once
// The computation of user-defined reports: the run values (period, comparison period,
// site, filters, breakdown, round type), the item values written to the server under
// the screen id, the server's completion of the results, the cycle repetitions' labels
// and the texts of label values and variables. One per session, made by the report list
// or the editor, whichever opens first; it stays for the session's life, so the virtual
// opening of the year runs once. Server errors are not caught: a computation stops at
// the failing step with what it wrote so far.

#include "accounting/core/repdefinition.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <memory>

class TZRpcClientDBSession;
class TZRpcClientDBQuery;

class TDMRepedit : public QObject
{
    Q_OBJECT
public:
    explicit TDMRepedit(TZRpcClientDBSession *session, QObject *parent = nullptr);
    ~TDMRepedit() override;
    // The session's module; null when none is made.
    static TDMRepedit *Instance();
    // The session's module, made with the accounting data module when none exists.
    static TDMRepedit *Ensure();

    // Run values.
    QDate periodFrom, periodTo, priorFrom, priorTo, subFrom, subTo;
    QString site;
    bool zeroRows = false;
    QString filterText;
    QString filterDescription = QStringLiteral(" ");
    int breakdown = 0;
    int roundType = 0;
    QString statusCondition;
    bool virtualOpened = false;
    QList<TRepDimension> dims;

    // The session's screen id (its guid); empty after a logout.
    static QString ScreenId();

    void ComputeReport(const QString &reportId, const QString &screenId);
    void ComputeLabelItems(const QString &reportId, const QString &screenId);
    // The current run values as a statement reads them.
    TRepRunValues RunValues() const;
    // The item rows of a report in computing order.
    QList<TRepItem> ReportItems(const QString &reportId);
    // The first row's "osszeg" of a statement (0 for none or null).
    double adat_leker(const TRepStatement &statement);

    // The label of a cycle repetition from its items that follow its first item.
    void Ciklus_cimke_sz_elokeszit(const QString &reportId);
    double Ciklus_cimke_szamol(const QString &labelId, const QString &filter, QString &text,
                               const QStringList &collectors);
    void Ciklus_cimke_sz_lezar();

    // 'F' formatted by the round type, 'N' as it came, else a whole number.
    QString GetLabelValueText(const QString &labelId, QChar mode, const QString &screenId);
    QString GetLabelBoxId(const QString &labelId);
    QString GetVariableText(const QString &labelId, bool evaluate);
    QString EvalVariable(const QString &key);
    QString FormatByRoundType(double value) const { return RepFormatByRoundType(value, roundType); }
    static QString DimFieldName(int dimId) { return QStringLiteral("dim%1").arg(dimId); }

    // Runs a procedure of the accounting back end; its output of that name.
    QVariant Proc(const QString &name, const QList<QPair<QString, QVariant>> &inputs,
                  const QString &output = QString());
    // The BOX's formula as the server tells it: its ten pieces joined. A failure throws.
    QString BoxFormula(const QString &labelId);
    // Its outputs by lower-case name.
    QVariantMap ProcOutputs(const QString &name, const QList<QPair<QString, QVariant>> &inputs);

private:
    void virtualOpening();
    void refuseWithoutScreen(const QString &screenId) const;

    TZRpcClientDBSession *m_session = nullptr;
    QList<TRepItem> m_cycleItems;
};

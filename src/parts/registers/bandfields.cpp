/*
 * Carries the two ends of a band between a register's list, the values handed to its dialog and
 * the dialog's fields. For a new band, PutBandProposal stores values and bounds under keys that
 * DialogBandBounds later reads back; for an existing one the bounds are worked out from the
 * neighbours. ApplyBandProposal then puts the result into the fields, and BandInOrder and
 * CheckBandOnLeave compare the two ends with each other.
 */
#include "parts/registers/bandfields.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "rpc/rpcdataset.h"

#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTimer>

namespace qiro::parts {

using namespace masterdata;

QList<TRegisterField> BandFields(const char *lowField, const char *highField, const char *lowParam,
                                 const char *highParam, int decimals)
{
    // With decimals 0 the fields are integers; with 2, for example, they are floats. The range 0
    // to 100 is the starting one, which ApplyBandProposal replaces.
    const TFieldKind kind = decimals > 0 ? TFieldKind::Float : TFieldKind::Integer;
    return {{.name = kBandFrom, .listField = QString::fromLatin1(lowField), .param = QString::fromLatin1(lowParam),
             .label = QStringLiteral("&Tól"), .kind = kind, .minimum = 0, .maximum = 100,
             .decimals = decimals, .firstFocus = true, .emptyAsNull = false},
            {.name = kBandTo, .listField = QString::fromLatin1(highField), .param = QString::fromLatin1(highParam),
             .label = QStringLiteral("&Ig"), .kind = kind, .minimum = 0, .maximum = 100,
             .decimals = decimals, .emptyAsNull = false}};
}

namespace {

// The bounds are cut to whole numbers for an integer box, so 99.9 becomes 99. A null or other
// widget is left as it is.
void setRange(QWidget *field, double low, double high)
{
    if (auto *d = qobject_cast<QDoubleSpinBox *>(field))
        d->setRange(low, high);
    else if (auto *i = qobject_cast<QSpinBox *>(field))
        i->setRange(int(low), int(high));
}

double fieldValue(TMasterEditDialog &dialog, const QString &name)
{
    return dialog.Value(name).toDouble();
}

} // namespace

// Returns no bands and -1 when the list is missing or closed.
QList<TValueBand> ListBands(TMasterRegisterForm &form, const char *lowField, const char *highField, int &current)
{
    QList<TValueBand> bands;
    current = -1;
    TZRpcClientDBQuery *list = form.q_list.get();
    if (!list || !list->Active())
        return bands;
    const TField *low = list->FieldByName(QString::fromLatin1(lowField));
    const TField *high = list->FieldByName(QString::fromLatin1(highField));
    for (int i = 0; i < list->RecordCount(); ++i)
        bands.append({list->ValueAt(i, low).toDouble(), list->ValueAt(i, high).toDouble()});
    // The grid shows the rows in the list's order (by the lower end).
    const int focused = form.tv->FocusedRowIndex();
    // The grid index doubles as the index into bands, which holds only while both keep the same
    // order.
    current = focused >= 0 && focused < bands.size() ? focused : -1;
    return bands;
}

void PutBandProposal(QVariantMap &values, const char *lowField, const char *highField, const TBandProposal &proposal)
{
    values.insert(QString::fromLatin1(lowField), proposal.from);
    values.insert(QString::fromLatin1(highField), proposal.to);
    values.insert(QStringLiteral("LOWER_BOUND"), proposal.lowerBound);
    values.insert(QStringLiteral("UPPER_BOUND"), proposal.upperBound);
}

// The range is set before the value because Qt spin boxes clamp a value to the range in force: 150
// put into a box still at 0 to 100 would end as 100.
void ApplyBandProposal(TMasterEditDialog &dialog, const TBandProposal &proposal)
{
    for (const QString &name : {kBandFrom, kBandTo})
        setRange(dialog.Field(name), proposal.lowerBound, proposal.upperBound);
    dialog.SetValue(kBandFrom, proposal.from);
    dialog.SetValue(kBandTo, proposal.to);
}

bool BandInOrder(TMasterEditDialog &dialog, const QString &focusField)
{
    // Equal ends pass: 10 to 10 is accepted, 10 to 9 is refused.
    if (fieldValue(dialog, kBandFrom) > fieldValue(dialog, kBandTo))
        return dialog.Refuse(-10238, QStringLiteral("Hibás érték"), focusField);
    return true;
}

TBandProposal DialogBandBounds(TMasterEditDialog &dialog, TBandKind kind, const char *lowField, const char *highField)
{
    const auto value = [&dialog](const QString &key) { return dialog.extra.value(key); };
    const auto neighbour = [&value](const char *key) -> std::optional<double> {
        const QVariant v = value(QString::fromLatin1(key));
        if (!v.isValid() || v.isNull())
            return std::nullopt;
        return v.toDouble();
    };
    const TValueBand band{value(QString::fromLatin1(lowField)).toDouble(), value(QString::fromLatin1(highField)).toDouble()};
    // Mode 0 is a new band, whose bounds were stored beforehand.
    if (dialog.mode != 0)
        return BoundsForChange(kind, band, neighbour("MIN_MIN"), neighbour("MAX_MAX"));
    TBandProposal p;
    p.from = band.low;
    p.to = band.high;
    p.lowerBound = value(QStringLiteral("LOWER_BOUND")).toDouble();
    // A missing lower bound reads as 0 and a missing upper one is set to 100, so without stored
    // bounds the range matches that of BandFields.
    p.upperBound = value(QStringLiteral("UPPER_BOUND")).isValid() ? value(QStringLiteral("UPPER_BOUND")).toDouble() : 100;
    return p;
}

void CheckBandOnLeave(TMasterEditDialog &dialog)
{
    for (const QString &name : {kBandFrom, kBandTo}) {
        auto *field = qobject_cast<QAbstractSpinBox *>(dialog.Field(name));
        if (!field)
            continue;
        // The dialog is the connection's context object, so the connection ends with it and the
        // captured reference isn't used afterwards.
        QObject::connect(field, &QAbstractSpinBox::editingFinished, &dialog, [&dialog, name, field] {
            // Leaving towards Cancel, or a focus that the message itself takes away,
            // asks nothing.
            if (!dialog.isVisible() || dialog.mode == 2 || dialog.property("bandChecking").toBool() ||
                (dialog.btn_Cancel && dialog.btn_Cancel->hasFocus()))
                return;
            if (fieldValue(dialog, kBandFrom) <= fieldValue(dialog, kBandTo))
                return;
            // The message takes the focus, which makes the spin box emit editingFinished again;
            // the flag stops that second signal from opening another message.
            dialog.setProperty("bandChecking", true);
            BandInOrder(dialog, name);
            dialog.setProperty("bandChecking", false);
            field->setFocus();
        });
    }
}

} // namespace qiro::parts

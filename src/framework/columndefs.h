#pragma once
// Column definitions: the constant tables from which windows whose user chooses the
// columns build their grid columns, card rows and pivot fields. The built caption
// ("group - subgroup - caption - suffix") is both what the user sees in the choice
// lists and the key by which a chosen caption is mapped back to its definition.

#include <QString>
#include <QVariant>

#include <vector>

struct TZColumnDef
{
    qint32 ID = 0;
    QString FieldName;
    QString Caption;
    qint32 CaptionId = 0;
    qint32 Width = 65;
    bool DefaultChosen = false;
    bool AlwaysHidden = false;
    quint8 HeaderAlignment = 0; // 0 left, 1 right, 2 centre
    quint8 SummaryKind = 0;     // 0 none, 1 sum, 2 minimum, 3 maximum, 4 count, 5 average
    QString SummaryFormat;
    QString EditorClassName;
    QString GroupText;
    qint32 GroupTextId = 0;
    QString SubGroupText;
    qint32 SubGroupTextId = 0;
    QString SuffixText;
    qint32 SuffixTextId = 0;
    quint8 PivotArea = 0;
    quint8 PivotGroupInterval = 0;
    quint8 PivotSummaryType = 0;
    quint8 PivotSummaryVariation = 0;
    quint8 PivotDataVisibility = 0;
    quint8 PivotTotalsVisibility = 0;
    QVariant Value;
    QString Text;
};

// The caption with its group, subgroup and suffix, each translated.
QString BuildColumnDefCaption(const TZColumnDef &def);
// Whether a prefix or the suffix takes part in the built caption.
bool ColumnDefHasAffixes(const TZColumnDef &def);
// The first definition whose built caption equals text (case-sensitive); -1 when none.
int FindColumnDefByCaption(const std::vector<TZColumnDef> &defs, const QString &text);
// Editor class names that make a calculator editor with a number format.
bool IsCalcEditorClassName(const QString &name);
// The number format of calculator editors without a format of their own.
inline constexpr char DefaultCalcDisplayFormat[] = ",##0.00;-,##0.00";

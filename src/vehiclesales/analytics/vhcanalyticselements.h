#pragma once
// "Jármű analitika séma elemek": the element tree of one analytics schema with, for the
// selected element, its plan and fact item lists and help texts. Elements and items are
// added and deleted, help texts changed, each written to the server at once; only with
// the edit right of the vehicle type and only on a user schema. An element has either
// child elements or items. The item dialog "Kérem válasszon a listából" picks an item
// type (with its claim type for 51 and 52, its booking code for 61).

#include "controls/zform.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TZButton;
class TZMemo;
class TZcxTreeList;

class TfrmVhcAnalyticsSchemaElements : public TZForm
{
    Q_OBJECT
public:
    TfrmVhcAnalyticsSchemaElements(QWidget *owner, int vehicleType, int schemaId, bool standard, bool showClose);

    TZcxTreeList *tl = nullptr;
    QTreeWidget *tvPlan = nullptr, *tvFact = nullptr;
    QGroupBox *gbPlan = nullptr, *gbFact = nullptr, *gbHelpPlan = nullptr, *gbHelpFact = nullptr;
    TZMemo *mHelpPlan = nullptr, *mHelpFact = nullptr;
    QWidget *pnlNode = nullptr, *pnlItemPlan = nullptr, *pnlItemFact = nullptr, *pnlHelpPlan = nullptr,
            *pnlHelpFact = nullptr;
    TZButton *btnInsertNode = nullptr, *btnDeleteNode = nullptr, *btnInsertItemPlan = nullptr,
             *btnInsertItemFact = nullptr, *btnDeleteItemPlan = nullptr, *btnDeleteItemFact = nullptr,
             *btnModifyHelpPlan = nullptr, *btnModifyHelpFact = nullptr, *btnClose = nullptr,
             *btnPrint = nullptr, *btnExport = nullptr;
    QCheckBox *cbShowItems = nullptr, *cbShowHelp = nullptr;

    // Reads the elements again, expands by default and selects the first named so.
    void LoadTree(const QString &selectName = QString());
    void DefaultExpand();
    // The selected element's row (ID, CODE, PARENTID, NAME, VHC_TYPE, PLAN_HELP, ...).
    QVariantMap CurrentElement() const;
    // The rows of a list (plan 1, fact 2).
    QList<QVariantMap> ItemRows(int planFact) const;
    bool Editable() const { return m_editable; }

    void tlSelectionChanged();
    void btnInsertNodeClick();
    void btnDeleteNodeClick();
    void InsertItem(int planFact);
    void DeleteItem(int planFact);
    void ModifyHelp(int planFact);

private:
    void loadItems(int planFact);
    void applyLayout();

    int m_vehicleType;
    int m_schemaId;
    bool m_standard;
    bool m_editable = false;
    QList<QVariantMap> m_elements;
    QList<QVariantMap> m_items[2];
};

void ShowVhcAnalyticsSchemaElements(int vehicleType, int schemaId, bool standard);

// Asks a name in an input box, again (after "%s kötelező!") while it is blank; false
// when the box is cancelled.
bool AskVhcAnalyticsName(QWidget *owner, const QString &caption, const QString &prompt, QString &name);

// What the item dialog takes and gives back.
struct TVhcAnalyticsItemChoice
{
    int categoryId = 0;
    QString categoryName;
    int itemTypeId = 0;
    QString itemTypeName;
    int claimTypeId = 0;
    QString claimTypeName;
    int bookId = 0;
    QString bookName;
    int planFact = 1;
    int vehicleType = 1;
};

class Tvhc_analytics_schema_elements_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    Tvhc_analytics_schema_elements_insupd_frm(TVhcAnalyticsItemChoice &choice, QWidget *owner = nullptr);

    QComboBox *cmbItemType = nullptr;
    QStackedWidget *pcExtra = nullptr;
    QLineEdit *eClaimType = nullptr, *eBookingCode = nullptr;
    TZButton *btnClaimType = nullptr, *btnBookingCode = nullptr, *btnOk = nullptr, *btnCancel = nullptr;

    void cmbItemTypeChange();
    void btnOkClick();

private:
    TVhcAnalyticsItemChoice &m_choice;
    QList<QVariantMap> m_types;
};

bool ChooseVhcAnalyticsItemType(TVhcAnalyticsItemChoice &choice);

#pragma once
// "Rendszerkapcsolók": the accounting system parameters as a tree of groups and
// parameters; an authorised user changes one value at a time with the editor of its
// type (colour, picked number, flag, number, text, or a row of the parameter's own
// select). Closing empties the accounting parameter cache, so changed values are read
// again.

#include "controls/zform.h"

#include <QList>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TZButton;
class TZCurrencyEdit;

// The select of a pick list with its language parameter: the word after the first colon
// up to the next blank (or the end) names it; empty without a colon.
QString KMSysParamLanguageParam(const QString &sql);

class Tkmsysparam_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tkmsysparam_frm(QWidget *owner = nullptr);
    ~Tkmsysparam_frm() override;

    // One node of the tree, kept for the life of the window.
    struct tsyspar
    {
        int paramId = 0;
        QString code, type, description, strValue, sqlStr, listField, keyField;
        double numValue = 0;
        bool flag = false, readOnly = false, invisible = false;
        bool loaded = false; // its children were read
        bool HasPickList() const { return !sqlStr.isEmpty() && !listField.isEmpty() && !keyField.isEmpty(); }
    };

    QTreeWidget *tv = nullptr;
    QLineEdit *eb_desc = nullptr, *eb_code = nullptr, *eb_str = nullptr;
    QLabel *lbl_value = nullptr, *pnl_colour = nullptr;
    QWidget *colourBox = nullptr, *pickerBox = nullptr, *editPanel = nullptr, *browseButtons = nullptr,
            *editButtons = nullptr;
    TZButton *btnColour = nullptr, *btnPicker = nullptr;
    QSpinBox *e_picker = nullptr;
    QCheckBox *cb_flag = nullptr;
    TZCurrencyEdit *ce_num = nullptr;
    QComboBox *cb_list = nullptr;
    TZButton *btnMod = nullptr, *btnClose = nullptr, *btnOk = nullptr, *btnCancel = nullptr;

    bool Editing() const { return m_editing; }
    bool Changed() const { return m_changed; }
    // The node of a tree item; null for none.
    tsyspar *Node(QTreeWidgetItem *item) const;
    tsyspar *CurrentNode() const;
    QColor Colour() const { return m_colour; }
    void SetColour(const QColor &colour);

    void Load();
    void Expand(QTreeWidgetItem *item);
    void NodeSelected();
    void Modify();
    // False when the server refused: the window stays in edit mode.
    bool Save();
    void CancelEdit();
    void CloseWindow();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    QTreeWidgetItem *AddNode(QTreeWidgetItem *parent, const QVariantMap &row);
    void SetEditMode(bool edit);
    void FillPickList(const tsyspar &node, const QVariant &key);

    QList<std::shared_ptr<tsyspar>> m_nodes;
    QColor m_colour;
    bool m_editing = false, m_shown = false, m_changed = false;
};

// Opens the window modally (the menu's "Rendszer kapcsolók").
void ShowAccountingSysParams(QWidget *owner = nullptr);

#pragma once
// Server-defined extra fields of a record: a frame that a host window places into one
// of its panels to list and edit the extra fields of the record it shows, and the dialog
// that edits one value. Which tables have which fields, and the values, are the
// server's (CustomDataInterface).

#include "controls/zform.h"

#include <QDate>
#include <QVariant>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QWidget;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBDataset;
class TZRpcClientDBSession;

// Which record the frame shows; an empty one shows nothing.
struct Tcustom_data_filter_rec
{
    QString table_name;
    QString record_guid;
    int record_id = 0;
};

class Tcustom_data_frame_frm : public QWidget
{
    Q_OBJECT
public:
    // Placed into parent, filling it; without a session the application's.
    Tcustom_data_frame_frm(QWidget *owner, TZRpcClientDBSession *session, bool modifyAllowed, bool newAllowed,
                           QWidget *parent);
    ~Tcustom_data_frame_frm() override;

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QCheckBox *chk_only_values = nullptr;
    TZButton *b_new = nullptr;
    TZButton *b_modify = nullptr;
    TZButton *b_details = nullptr;
    TZButton *b_delete = nullptr;
    std::unique_ptr<TZRpcClientDBDataset> q_data;
    std::unique_ptr<TDataSource> ds_data;

    void LoadData(const Tcustom_data_filter_rec &filter, bool newAllowed, bool modifyAllowed);
    void Reload();
    void b_newClick();
    void b_modifyClick();
    void b_detailsClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVariant rowValue(const QString &field) const;
    int openEditor(int mode, bool &saved);
    void applyValueFilter();
    void updateButtons();
    TZRpcClientDBSession *m_session;
    Tcustom_data_filter_rec m_filter;
    int m_currentValueId = 0;
    bool m_newAllowed = false;
    bool m_modifyAllowed = false;
    bool m_loading = false;
};

class Tcustom_data_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcustom_data_insupd_frm(QWidget *owner = nullptr);
    ~Tcustom_data_insupd_frm() override;

    QComboBox *lcb_table = nullptr;
    QComboBox *lcb_field = nullptr;
    QLineEdit *e_str = nullptr;
    QDoubleSpinBox *e_num = nullptr;
    QDateEdit *e_date = nullptr;
    QWidget *p_edit = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;

    // Fills the lists and the editors (opening steps), in mode 0 new, 1 modify, 2 view.
    void Prepare(int valueId, int mode, int tableId, const QString &tableName, int fieldId, int recordId,
                 const QString &recordGuid, const QString &text, const QVariant &number, const QDate &date);
    void b_okClick();
    int ValueId() const { return m_valueId; }

private:
    void fieldChosen();
    QVariantMap fieldRow() const;
    int m_valueId = 0;
    int m_mode = 0;
    int m_recordId = 0;
    QString m_recordGuid;
    QList<QVariantMap> m_tables;
    QList<QVariantMap> m_fields;
    bool m_loading = false;
};

// Shows the value editor; true when it saved, the value id then in valueId.
bool EditCustomDataValue(int &valueId, int mode, int tableId, const QString &tableName, int fieldId, int recordId,
                         const QString &recordGuid, const QString &text, const QVariant &number, const QDate &date);

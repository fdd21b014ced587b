#pragma once
// The message templates: the list of message types, the template editor with its
// field chooser, and the test sending of a template.

#include "controls/zform.h"

#include <QPointer>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;
class QTextEdit;
class TDataSource;
class TZButton;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

class Tsms_field_frm;

class Tsms_template_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tsms_template_frm(QWidget *owner = nullptr);
    ~Tsms_template_frm() override;

    TZRpcClientDBQuery *qr_ziz_type() const { return m_query.get(); }
    TZcxGrid *cxGrid_templates;
    TZcxGridDBTableView *cxGrid_templatesDBTableView1;
    TZButton *btn_edit;
    TZButton *btn_ok;

    void Reload();
    void btn_editClick();
    int EditedId() const { return m_editedId; }

private:
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
    int m_editedId = 0;
};

class Tsms_temp_edit_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tsms_temp_edit_frm(QWidget *owner = nullptr);
    ~Tsms_temp_edit_frm() override;

    TZRpcClientDBQuery *qr_fields() const { return m_fields.get(); }
    QLineEdit *e_name;
    QPlainTextEdit *m_template;
    QLabel *lb_subject;
    QLineEdit *m_subject;
    QLabel *lb_filemask;
    QLineEdit *m_filemask;
    QGroupBox *rb_template_type;
    QRadioButton *rb_plain;
    QRadioButton *rb_html;
    QLabel *lb_filename;
    QLineEdit *e_filename;
    TZButton *btn_filename;
    TZButton *btn_edit; // insert a field at the cursor
    TZButton *btn_test;
    TZButton *btn_save;
    TZButton *btn_ok;
    TZButton *btn_exit;

    // Fills the window for one type (the list's current row).
    void Open(int typeId, const QString &name, const QString &formatType, const QString &templ, int channel,
              const QString &subject, const QString &fileMask);
    bool CheckAndSaveTemplate();
    void SaveTemplate();
    QString TemplateToDisplay(const QString &stored);
    QString TemplateToStored(const QString &shown);
    Tsms_field_frm *FieldChooser() const { return m_chooser.data(); }
    // The text box a field goes into: the one the user left last, else the template.
    QWidget *FieldTarget() const;

    // Every way of closing passes the close check (asks to save a changed template).
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool CheckTemplateVariables();
    bool CloseCheck();
    void UpdateSaveButton();
    void ApplyTemplateType();
    void LoadImportFile();
    void OpenFields();
    QString StoredTemplate();
    bool IsHtml() const;

    std::unique_ptr<TZRpcClientDBQuery> m_fields;
    int m_typeId = 0;
    int m_channel = 0;
    QString m_typeName;
    QString m_storedSubject;
    QString m_storedFileMask;
    QString m_lastEditor;
    bool m_closing = false;
    bool m_loading = false;
    QPointer<Tsms_field_frm> m_chooser;
};

// Inserts a field of the type at the cursor of a text box of the editor; closes as
// soon as it loses activation.
class Tsms_field_frm : public TZForm
{
    Q_OBJECT
public:
    Tsms_field_frm(QWidget *target, int typeId, const QString &typeName, QWidget *owner = nullptr);
    ~Tsms_field_frm() override;

    TZRpcClientDBQuery *qr_fields() const { return m_fields.get(); }
    QLineEdit *e_name;
    TZcxGrid *cxGrid_fieklds;
    TZcxGridDBTableView *cxGrid_fiekldsDBTableView1;
    TZButton *btn_insert;
    TZButton *btn_ok;

    void btn_insertClick();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<TZRpcClientDBQuery> m_fields;
    std::unique_ptr<TDataSource> m_source;
    QPointer<QWidget> m_target;
};

class Tsms_test_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tsms_test_frm(QWidget *owner = nullptr);
    ~Tsms_test_frm() override;

    TZRpcClientDBQuery *qr_fields() const { return m_fields.get(); }
    QLineEdit *e_name;
    QLabel *lb_info;
    QLabel *lb_tel;
    QLineEdit *me_tel;
    QLineEdit *e_mail_a;
    QTableWidget *cxGrid1;
    TZButton *btn_send;
    TZButton *btn_ok;

    void Open(int typeId, const QString &typeName);
    void btn_sendClick();
    QString StoredTemplate() const { return m_template; }

private:
    std::unique_ptr<TZRpcClientDBQuery> m_fields;
    int m_typeId = 0;
    QString m_typeName;
    QString m_template;
};

void ShowZizTemplates();
bool EditZizTemplate(int typeId, const QString &typeName, const QString &formatType, const QString &templ,
                     int channel, const QString &subject, const QString &fileMask);
void ShowZizTestSend(int typeId, const QString &typeName);

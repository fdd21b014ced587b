#pragma once
// The formatted text blocks (RTF with a display size) that voucher print layouts place
// by name: the register lists, creates, edits, deletes and restores them, and in choose
// mode gives a layout editor the chosen name. A block's text is the server's file
// "rtf/" + name; its size is a row of rtf_files.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QSpinBox;
class QTextEdit;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class Trtf_files_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Trtf_files_frm(bool chooseMode, QWidget *owner = nullptr);
    ~Trtf_files_frm() override;

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_new = nullptr;
    TZButton *b_delete = nullptr;
    TZButton *b_modify = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;
    QCheckBox *chk_deleted = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_list;
    std::unique_ptr<TDataSource> ds_list;

    // Reads the list again and goes back to the last current name.
    void RefreshList();
    void LocateName(const QString &name);
    QString CurrentName() const;

    void b_newClick();
    void b_modifyClick();
    void b_deleteClick();

private:
    QVariant currentValue(const QString &field) const;
    void rowChanged();
    bool m_chooseMode;
    QString m_lastName;
};

class Trtf_files_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Trtf_files_insupd_frm(QWidget *owner = nullptr);

    QLineEdit *e_name = nullptr;
    QTextEdit *re_head = nullptr;
    QSpinBox *se_height = nullptr;
    QSpinBox *se_width = nullptr;
    QLineEdit *e_file = nullptr;
    TZButton *b_file = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;

    // Loads an RTF file into the editor; false (after the message) when it is missing.
    bool LoadFile(const QString &path);
    // The editor gets this size; the window follows.
    void SetEditorSize(int width, int height);
    void b_okClick();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void spinChanged();
    QSize m_frame; // the window's size beyond the editor's
    bool m_sizing = false;
};

// The register in choose mode on the given name: the chosen name, or empty (the print
// layout editor's chooser of rich texts).
QString ChooseRtfFileFromRegister(const QString &name);
// Edits a block (an empty name: a new one) shown at width x height; true when saved.
bool EditRtfFile(const QString &name, int width, int height, QString *savedName = nullptr);
void ShowRtfFiles();

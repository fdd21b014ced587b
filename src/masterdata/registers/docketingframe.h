#pragma once
// The filing entries (docketing) of one document and the e-mails sent about it, as a
// frame inside the document's window: New, Details and Modify through the filing
// register, Delete marks an entry deleted (or restores it) under its lock.

#include <QWidget>

#include <memory>

class QCheckBox;
class TDataSource;
class TZButton;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;
class TZRpcClientDBSession;

class Tdocketing_frame_frm : public QWidget
{
    Q_OBJECT
public:
    // Placed on the panel, filling it; nothing is loaded yet (the document id and the
    // reserved argument are not used).
    Tdocketing_frame_frm(QWidget *owner, QWidget *panel, int documentId, bool allowNew, bool allowModify,
                         int reserved = 0, TZRpcClientDBSession *session = nullptr);
    ~Tdocketing_frame_frm() override;

    TZcxGridDBTableView *gridDBTView = nullptr;
    TZButton *btnNew = nullptr;
    TZButton *btnShow = nullptr;
    TZButton *btnModify = nullptr;
    TZButton *btnDelete = nullptr;
    QCheckBox *cb_deleted = nullptr;

    void LoadDocketing(int documentId, bool allowNew, bool allowModify);
    TZRpcClientDBQuery *Grid() const { return q_grid.get(); }
    int DocketingId() const { return m_docketingId; }

    void q_gridAfterScroll();
    // Sender: btnNew (mode 0), btnModify (1) or btnShow (2).
    void ShowDocketingCardView(QObject *sender);
    void btnDeleteClick();

    // The list's text with the two document conditions put on their lines.
    static QStringList ListSql(int documentId, bool withDeleted);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reload();
    std::unique_ptr<TZRpcClientDBQuery> q_grid;
    std::unique_ptr<TDataSource> m_source;
    int m_documentId = 0;
    bool m_allowNew = false, m_allowModify = false;
    int m_docketingId = 0;
};

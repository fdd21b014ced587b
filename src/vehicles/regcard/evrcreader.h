#pragma once
// The registration-card reading window: it holds the card service binding, the reader
// list and a log, reads the card of the first reader, and is shown only when reading
// failed, so that the user sees why.

#include "vehicles/regcard/pcscraw.h"

#include <QColor>
#include <QDialog>

#include <memory>
#include <vector>

class QListWidget;
class QTextEdit;

class TevrcReaderForm : public QDialog
{
    Q_OBJECT
public:
    explicit TevrcReaderForm(QWidget *owner = nullptr);
    ~TevrcReaderForm() override;

    QListWidget *ReaderListBox = nullptr;
    QTextEdit *Log = nullptr;

    // The reader of the selected list entry, or null.
    TReaderObject *SelectedReader() const;
    TReaderObject *Reader(const QString &name) const;
    // Connect and read run on the selected reader; false (with the log) on failure.
    bool ConnectSelected(pcsc::DWORD shareMode);
    void DisconnectSelected();
    // The registration data as hexadecimal text, empty when any step failed.
    QString ReadCard();

    // Reads the list of readers again (also on each change the list thread reports).
    void RefreshReaderList();

    // One log line of differently coloured pieces.
    struct Piece
    {
        QString text;
        QColor colour = Qt::black;
        bool bold = false;
    };
    void AddLog(const std::vector<Piece> &pieces);

private:
    void logError(const QString &what, pcsc::LONG rc);
    void logCardState(TReaderObject *reader);
    bool transmit(const QByteArray &command, QByteArray &response);

    TPCSCRaw m_binding;
    pcsc::SCARDCONTEXT m_context = 0;
    bool m_hasContext = false;
    std::unique_ptr<TReaderListThread> m_listThread;
};

// Reads the card of the first reader; the registration data as hexadecimal text, or
// empty after the window showed the log of the failure.
QString ReadRegistrationCard();

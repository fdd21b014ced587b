/*
 * Returns complete messages as literals with CR LF line ends, so a test reads the same bytes on
 * each run. The functions share no state and can be called in any order. The accented letters
 * travel differently from one to the next: as encoded words, as bare UTF-8 bytes or as
 * quoted-printable.
 */
#pragma once
// Small e-mail messages for the mail import tests: a plain letter of a known partner,
// an HTML letter with two attachments (one named with a slash and a semicolon, one an
// ISDOC invoice) from an unknown sender, a letter in ISO-8859-2 quoted-printable, and a
// file that is no e-mail at all.

#include <QByteArray>

namespace qiro::test {

// The subject is an encoded word, where an underscore stands for a space and =C5=91 is one letter
// of two UTF-8 bytes. The body is sent as 8bit, so this source must stay in UTF-8 to match the
// charset it declares.
inline QByteArray PlainMail()
{
    return "From: Dunakanyar Flotta Kft. <iroda@dunakanyarflotta.hu>\r\n"
           "To: iktatas@qiroauto.hu\r\n"
           "Subject: =?UTF-8?Q?Flotta_b=C5=91v=C3=ADt=C3=A9s_2026?=\r\n"
           "Date: Tue, 03 Mar 2026 09:15:00 +0100\r\n"
           "Message-ID: <flotta-1@dunakanyarflotta.hu>\r\n"
           "MIME-Version: 1.0\r\n"
           "Content-Type: text/plain; charset=UTF-8\r\n"
           "Content-Transfer-Encoding: 8bit\r\n"
           "\r\n"
           "Tisztelt Partnerünk!\r\n"
           "Kérjük, küldjenek ajánlatot öt új furgonra.\r\n";
}

// The outer multipart holds the text and HTML alternatives as a nested multipart, followed by the
// attachments, so a reader has to descend one level to find the letter. The sender's name and the
// subject are bare UTF-8, not encoded words. The semicolon in the quoted file name must not end
// the parameter, and the HTML refers to a remote image.
inline QByteArray HtmlMailWithAttachments()
{
    return "From: \"Szabó Éva\" <szabo.eva@example.hu>\r\n"
           "To: iktatas@qiroauto.hu\r\n"
           "Subject: Számla és fénykép\r\n"
           "Date: Wed, 04 Mar 2026 14:30:00 +0100\r\n"
           "Message-ID: <szamla-2@example.hu>\r\n"
           "MIME-Version: 1.0\r\n"
           "Content-Type: multipart/mixed; boundary=\"KULSO\"\r\n"
           "\r\n"
           "--KULSO\r\n"
           "Content-Type: multipart/alternative; boundary=\"BELSO\"\r\n"
           "\r\n"
           "--BELSO\r\n"
           "Content-Type: text/plain; charset=UTF-8\r\n"
           "\r\n"
           "Mellékelten küldöm a javítás számláját.\r\n"
           "--BELSO\r\n"
           "Content-Type: text/html; charset=UTF-8\r\n"
           "\r\n"
           "<html><body><p>Mellékelten küldöm a <b>javítás</b> számláját.</p>"
           "<img src=\"http://tracker.example/pixel.gif\"></body></html>\r\n"
           "--BELSO--\r\n"
           "--KULSO\r\n"
           "Content-Type: image/jpeg; name=\"kar/fotó;1.jpg\"\r\n"
           "Content-Disposition: attachment; filename=\"kar/fotó;1.jpg\"\r\n"
           "Content-Transfer-Encoding: base64\r\n"
           "\r\n"
           "/9j/4AAQSkZJRgABAQ==\r\n"
           "--KULSO\r\n"
           "Content-Type: application/xml; name=\"szamla.isdoc\"\r\n"
           "Content-Disposition: attachment; filename=\"szamla.isdoc\"\r\n"
           "Content-Transfer-Encoding: base64\r\n"
           "\r\n"
           "PEludm9pY2U+PElEPlNaLTIwMjYvNDQ8L0lEPjwvSW52b2ljZT4=\r\n"
           "--KULSO--\r\n";
}

// The byte F5 shows whether the charset was honoured: it is ő in ISO-8859-2 but õ in ISO-8859-1,
// while the other accented letters here are the same in both. There is no To and no Message-ID
// header.
inline QByteArray Latin2Mail()
{
    return "From: =?ISO-8859-2?Q?T=F3th_G=E1bor?= <toth.gabor@example.hu>\r\n"
           "Subject: =?ISO-8859-2?Q?Id=F5pont_m=F3dos=EDt=E1s?=\r\n"
           "Date: Thu, 05 Mar 2026 08:00:00 +0100\r\n"
           "MIME-Version: 1.0\r\n"
           "Content-Type: text/plain; charset=ISO-8859-2\r\n"
           "Content-Transfer-Encoding: quoted-printable\r\n"
           "\r\n"
           "A szerviz id=F5pontot k=E9rem =E1tt=E9tenni.\r\n";
}

// No line contains a colon, so nothing here can be taken for a header field.
inline QByteArray NotAMail()
{
    return "Bevásárlólista\r\nolajszűrő, ablakmosó folyadék\r\n";
}

} // namespace qiro::test

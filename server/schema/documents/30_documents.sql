-- Print formats (voucher layouts) of the report editor and the voucher print framework:
-- a format per document type, its language versions, the layout rows (sections) of a
-- language version and the labels of a row; the pictures and rich texts layouts name,
-- the format's file codes, and the mails the server's mail service was asked to send.

CREATE TABLE biz_tipus (
    bizt_id   INTEGER PRIMARY KEY,
    bizt_nev  VARCHAR2(100) NOT NULL
);

CREATE TABLE biz_formatum (
    form_id      INTEGER PRIMARY KEY,
    bizt_id      INTEGER REFERENCES biz_tipus (bizt_id),
    form_nev     VARCHAR2(60) NOT NULL,
    befejez      DATE,
    system_type  VARCHAR2(1),
    aktiv_dat    DATE
);

-- One language version of a format; its id (the form-language id) owns the rows.
CREATE TABLE biz_formatum_lang (
    id           INTEGER PRIMARY KEY,
    biz_form_id  INTEGER NOT NULL REFERENCES biz_formatum (form_id),
    lang_id      INTEGER NOT NULL
);

CREATE TABLE biz_szekcio (
    forms_id   INTEGER PRIMARY KEY,
    form_id    INTEGER NOT NULL REFERENCES biz_formatum_lang (id),
    sorsz      INTEGER NOT NULL,
    spr_nev    VARCHAR2(60),
    SorHeight  INTEGER NOT NULL,
    SorAttr    INTEGER DEFAULT 0,
    SorColor   INTEGER DEFAULT 16777215
);

CREATE TABLE biz_mezo (
    formm_id            INTEGER PRIMARY KEY,
    forms_id            INTEGER NOT NULL REFERENCES biz_szekcio (forms_id),
    formm_tipus         VARCHAR2(1) NOT NULL,
    hossz_ell           VARCHAR2(1),
    ertek               VARCHAR2(4000),
    top                 INTEGER,
    Left_               INTEGER,
    Height              INTEGER,
    Width               INTEGER,
    Fontcharset         INTEGER DEFAULT 238,
    Fontcolor           INTEGER DEFAULT 0,
    FontHeight          INTEGER DEFAULT -13,
    FontName            VARCHAR2(60) DEFAULT 'Arial',
    Fontpitch           INTEGER DEFAULT 0,
    Fontsize            INTEGER DEFAULT 10,
    Fontstylebold       VARCHAR2(1),
    Fontstyleitalic     VARCHAR2(1),
    Fontstyleunderline  VARCHAR2(1),
    Fontstylestrikeout  VARCHAR2(1),
    frameWidth          INTEGER DEFAULT 0,
    DrawTop             VARCHAR2(1),
    DrawBottom          VARCHAR2(1),
    DrawLeft            VARCHAR2(1),
    DrawRight           VARCHAR2(1),
    Color               INTEGER DEFAULT 16777215,
    Autosize            VARCHAR2(1),
    wordwrap            VARCHAR2(1),
    required            VARCHAR2(1),
    Alignment           VARCHAR2(1),
    Vertalign           VARCHAR2(1),
    picturename         VARCHAR2(200)
);

CREATE TABLE biz_form_picture_name (
    pictureid    INTEGER PRIMARY KEY,
    picturename  VARCHAR2(200) NOT NULL
);

CREATE TABLE rtf_files (
    name    VARCHAR2(200) PRIMARY KEY,
    Width   INTEGER,
    Height  INTEGER,
    text    CLOB
);

CREATE TABLE biz_files (
    form_id   INTEGER NOT NULL,
    brand_id  INTEGER,
    site_id   INTEGER,
    code      VARCHAR2(40) NOT NULL,
    type      VARCHAR2(1) NOT NULL,
    name      VARCHAR2(200)
);

CREATE TABLE sent_mail (
    mail_id     INTEGER PRIMARY KEY,
    sent        DATE,
    user_id     INTEGER,
    send_from   VARCHAR2(200),
    send_name   VARCHAR2(200),
    send_to     VARCHAR2(2000),
    subject     VARCHAR2(500),
    text        CLOB,
    reply_to    VARCHAR2(200),
    files       VARCHAR2(2000)
);

INSERT INTO biz_tipus (bizt_id, bizt_nev) VALUES (1, 'Raktári bizonylat');
INSERT INTO biz_tipus (bizt_id, bizt_nev) VALUES (2, 'Megrendelés');
INSERT INTO biz_tipus (bizt_id, bizt_nev) VALUES (3, 'Számla');

INSERT INTO biz_formatum (form_id, bizt_id, form_nev, befejez, system_type) VALUES
    (1, 1, 'Raktári kiadás bizonylat', NULL, NULL),
    (2, 2, 'Szállítói megrendelés', NULL, 'Y'),
    (3, 1, 'Régi bevételezés', '2020-01-31', NULL);

INSERT INTO biz_formatum_lang (id, biz_form_id, lang_id) VALUES (101, 1, 1), (102, 1, 2), (201, 2, 1), (301, 3, 1);

-- The stock issue voucher (Hungarian): head, item header, item, totals, page foot.
INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) VALUES
    (1001, 101, 0, 'fej', 120, 0, 16777215),
    (1002, 101, 1, 'tetel_fej', 26, 0, 15790320),
    (1003, 101, 2, 'tetel', 20, 0, 16777215),
    (1004, 101, 3, 'osszesen', 40, 0, 16777215),
    (1005, 101, 4, 'lapalja', 30, 2, 16777215),
    (2001, 102, 0, 'fej', 60, 0, 16777215),
    (3001, 201, 0, 'fej', 60, 0, 16777215);

INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, frameWidth, DrawTop, DrawBottom, DrawLeft, DrawRight, Alignment,
                      Vertalign, picturename) VALUES
    (10001, 1001, 'V', 'n', 'RAKTÁRI KIADÁS', 8, 250, 28, 240, 'Arial', 16, 'Y', 0, NULL, NULL, NULL, NULL, '2', '1', NULL),
    (10002, 1001, 'V', 'n', 'Demo Autóház Kft.', 44, 0, 18, 300, 'Arial', 10, 'Y', 0, NULL, NULL, NULL, NULL, '0', '1', NULL),
    (10003, 1001, 'C', 'n', 'Bizonylatszám: #bizszam#', 44, 436, 18, 300, 'Arial', 10, NULL, 0, NULL, NULL, NULL, NULL, '1', '1', NULL),
    (10004, 1001, 'C', 'n', 'Vevő: #vevo_nev#', 70, 0, 18, 400, 'Arial', 10, NULL, 0, NULL, NULL, NULL, NULL, '0', '1', NULL),
    (10005, 1001, 'Q', 'n', 'RAKTAR-KIADAS', 62, 676, 54, 54, NULL, 2, NULL, 0, NULL, NULL, NULL, NULL, '0', '1', NULL),
    (10006, 1001, 'L', 'n', 'V', 112, 0, 2, 736, 'Arial', 1, NULL, 0, NULL, NULL, NULL, NULL, '0', '1', NULL),
    (10011, 1002, 'V', 'n', 'Cikkszám', 4, 4, 18, 120, 'Arial', 9, 'Y', 0, NULL, NULL, NULL, NULL, '0', '5', NULL),
    (10012, 1002, 'V', 'n', 'Megnevezés', 4, 130, 18, 330, 'Arial', 9, 'Y', 0, NULL, NULL, NULL, NULL, '0', '5', NULL),
    (10013, 1002, 'V', 'n', 'Mennyiség', 4, 470, 18, 110, 'Arial', 9, 'Y', 0, NULL, NULL, NULL, NULL, '1', '5', NULL),
    (10014, 1002, 'V', 'n', 'Érték', 4, 590, 18, 140, 'Arial', 9, 'Y', 0, NULL, NULL, NULL, NULL, '1', '5', NULL),
    (10021, 1003, 'C', 'n', '#cikkszam#', 1, 4, 18, 120, 'Arial', 9, NULL, 0, NULL, NULL, NULL, NULL, '0', '1', NULL),
    (10022, 1003, 'C', 'n', '#megnevezes#', 1, 130, 18, 330, 'Arial', 9, NULL, 0, NULL, NULL, NULL, NULL, '0', '1', NULL),
    (10023, 1003, 'C', 'n', '#mennyiseg#', 1, 470, 18, 110, 'Arial', 9, NULL, 0, NULL, NULL, NULL, NULL, '1', '1', NULL),
    (10024, 1003, 'C', 'n', '#ertek#', 1, 590, 18, 140, 'Arial', 9, NULL, 0, NULL, NULL, NULL, NULL, '1', '1', NULL),
    (10031, 1004, 'L', 'n', 'V', 2, 470, 1, 266, 'Arial', 1, NULL, 0, NULL, NULL, NULL, NULL, '0', '1', NULL),
    (10032, 1004, 'C', 'n', 'Összesen: #osszeg# Ft', 8, 436, 22, 300, 'Arial', 11, 'Y', 1, 'Y', 'Y', 'Y', 'Y', '1', '5', NULL),
    (10041, 1005, 'C', 'n', 'Nyomtatta: #nyomtatta#', 6, 0, 18, 400, 'Arial', 8, NULL, 0, NULL, NULL, NULL, NULL, '0', '2', NULL),
    (10042, 1005, 'C', 'n', '#lap#. oldal', 6, 536, 18, 200, 'Arial', 8, NULL, 0, NULL, NULL, NULL, NULL, '1', '2', NULL),
    (20001, 2001, 'V', 'n', 'STOCK ISSUE', 8, 250, 28, 240, 'Arial', 16, 'Y', 0, NULL, NULL, NULL, NULL, '2', '1', NULL),
    (30001, 3001, 'V', 'n', 'SZÁLLÍTÓI MEGRENDELÉS', 8, 200, 28, 340, 'Arial', 16, 'Y', 0, NULL, NULL, NULL, NULL, '2', '1', NULL);

INSERT INTO biz_form_picture_name (pictureid, picturename) VALUES (1, 'logo.bmp');
INSERT INTO biz_files (form_id, brand_id, site_id, code, type, name) VALUES (101, NULL, NULL, 'LOGO', 'P', 'logo.bmp');

INSERT INTO zsm_function VALUES ('form_editor', 'Nyomtatási formátumok szerkesztése');
INSERT INTO zsm_user_right VALUES (1, 'form_editor');

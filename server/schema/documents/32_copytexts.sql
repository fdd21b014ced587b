-- Pictures and files of print formats (demo rows), voucher prefix groups and the copy
-- texts kept per group.

-- A picture named by a system parameter (the invoice logo), one that nothing uses, and
-- a rich text reached through a code of the stock issue voucher for one brand.
INSERT INTO biz_form_picture_name (pictureid, picturename) VALUES (2, 'pecset.bmp');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (3001, 100, 'invoice_logo', 'S', NULL, NULL, 'logo.bmp', 'Számla logó');
INSERT INTO rtf_files (name, Width, Height, text) VALUES
    ('garancia.rtf', 700, 60, '{\rtf1\ansi\deff0 {\fonttbl {\f0 Arial;}}\f0\fs18 A garancia a vásárlástól számított \b 12 hónap\b0 .\par}');
INSERT INTO biz_files (form_id, brand_id, site_id, code, type, name) VALUES (101, 2, NULL, 'GARANCIA', 'R', 'garancia.rtf');

-- Voucher prefix groups and the copy texts ("Példányszövegek") kept per group; their
-- descriptions and memos are translated texts of params_name (table "COPY_TEXT").
CREATE TABLE prefix_group (
    prefix_group_id INTEGER PRIMARY KEY,
    code            VARCHAR2(20) NOT NULL,
    description     VARCHAR2(100) NOT NULL
);
INSERT INTO prefix_group VALUES (1, 'RAKTAR', 'Raktári bizonylatok');
INSERT INTO prefix_group VALUES (2, 'RENDELES', 'Megrendelések');
INSERT INTO prefix_group VALUES (3, 'SZERVIZ', 'Szervizbizonylatok');
INSERT INTO prefix_group VALUES (4, 'PENZTAR', 'Pénztárbizonylatok');
INSERT INTO prefix_group VALUES (7, 'SZAMLA', 'Számlák');

CREATE TABLE copy_text (
    copy_text_id      INTEGER PRIMARY KEY,
    code              VARCHAR2(20) NOT NULL,
    deleted           VARCHAR2(1),
    prefix_group_id   INTEGER REFERENCES prefix_group (prefix_group_id),
    price_not_visible VARCHAR2(1)
);
INSERT INTO copy_text VALUES (1, 'EREDETI', NULL, 7, NULL);
INSERT INTO copy_text VALUES (2, 'MASOLAT', NULL, 7, NULL);
INSERT INTO copy_text VALUES (3, 'RAKTAR', NULL, 7, 'Y');
INSERT INTO copy_text VALUES (4, 'REGI', 'Y', 7, NULL);
INSERT INTO copy_text VALUES (5, 'VEVO', NULL, 1, NULL);
INSERT INTO copy_text VALUES (6, 'KONYVELES', NULL, 1, NULL);
INSERT INTO params_name VALUES ('COPY_TEXT', 1, 1, NULL, 'Eredeti példány', 'A vevő példánya');
INSERT INTO params_name VALUES ('COPY_TEXT', 2, 1, NULL, 'Original', NULL);
INSERT INTO params_name VALUES ('COPY_TEXT', 1, 2, NULL, 'Másolat', NULL);
INSERT INTO params_name VALUES ('COPY_TEXT', 1, 3, NULL, 'Raktári példány', 'Árak nélkül');
INSERT INTO params_name VALUES ('COPY_TEXT', 1, 4, NULL, 'Régi másolat', NULL);
INSERT INTO params_name VALUES ('COPY_TEXT', 1, 5, NULL, 'Vevő példánya', NULL);
INSERT INTO params_name VALUES ('COPY_TEXT', 1, 6, NULL, 'Könyvelési példány', NULL);

INSERT INTO zsm_function VALUES ('copy_text_view', 'Példányszövegek megtekintése');
INSERT INTO zsm_function VALUES ('copy_text_edit', 'Példányszövegek szerkesztése');
INSERT INTO zsm_user_right VALUES (1, 'copy_text_view');
INSERT INTO zsm_user_right VALUES (1, 'copy_text_edit');

-- Cash document print: the server's cached copy of a cash document (head and items, as
-- the cash desk wrote it), the copy names of the cash document prints, the layout of the
-- cash documents and the system parameters of their print.

CREATE TABLE cash_doc_cache (
    document_guid       VARCHAR2(40) PRIMARY KEY,
    ptar_id             INTEGER REFERENCES ptar_rogz (ptar_id),
    document_format_id  INTEGER,
    in_out              INTEGER NOT NULL,           -- 1 receipt, 2 payment
    currency_id         INTEGER NOT NULL REFERENCES currency (currency_id),
    document_amount     NUMBER(16,2),
    document_amount_curr NUMBER(16,2),
    create_user_id      INTEGER,
    memo                VARCHAR2(400),
    closed_flag         VARCHAR2(10),
    cus_id              INTEGER,
    document_number     VARCHAR2(30),
    document_date       DATE,
    print_count         INTEGER DEFAULT 0,
    last_printed        DATE
);

CREATE TABLE cash_doc_cache_item (
    item_id             INTEGER PRIMARY KEY,
    document_guid       VARCHAR2(40) NOT NULL REFERENCES cash_doc_cache (document_guid),
    sorsz               INTEGER NOT NULL,
    item_amount_f       NUMBER(16,2),
    item_amount_curr_f  NUMBER(16,2),
    item_description    VARCHAR2(200),
    ref_document_number VARCHAR2(30),
    variable_symbol     VARCHAR2(30)
);

-- The copy names of a cash document print, by sequence.
CREATE TABLE cash_print_format_type (
    sequence INTEGER PRIMARY KEY,
    name     VARCHAR2(40) NOT NULL
);
INSERT INTO cash_print_format_type VALUES (1, '1. pld. Pénztár'), (2, '2. pld. Ügyfél'), (3, '3. pld. Könyvelés');

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (7301, 100, 'pbiz_sor', 'N', NULL, 5, NULL, 'Pénztárbizonylat tételsorainak száma'),
    (7302, 100, 'copytext_not_used_cash', 'F', NULL, NULL, NULL, 'Pénztárbizonylat példányszám kérdéssel'),
    (7303, 100, 'EUR_rate', 'N', NULL, 395.5, NULL, 'EUR árfolyam pénztárbizonylaton'),
    (7304, 100, 'site_capital_social_value', 'S', NULL, NULL, '3 000 000 Ft', 'Jegyzett tőke');

-- The cash document layout (Hungarian): head, item row, foot.
INSERT INTO biz_formatum (form_id, bizt_id, form_nev, befejez, system_type) VALUES (7301, 1, 'Pénztárbizonylat', NULL, NULL);
INSERT INTO biz_formatum_lang (id, biz_form_id, lang_id) VALUES (7301, 7301, 1);
INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) VALUES
    (730101, 7301, 0, 'penzt_fej', 150, 0, 16777215),
    (730102, 7301, 1, 'penzt_tet', 20, 0, 16777215),
    (730103, 7301, 2, 'penzt_lab', 110, 0, 16777215);
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (7301001, 730101, 'C', 'n', '#Pénztár bizonylat#', 4, 0, 26, 420, 'Arial', 14, 'Y', '0', '1', NULL),
    (7301002, 730101, 'C', 'n', 'Sorszám: #PTARFEJ_BIZSZAMA#', 4, 440, 20, 296, 'Arial', 10, 'Y', '1', '1', NULL),
    (7301003, 730101, 'C', 'n', '#pld.#', 28, 440, 18, 296, 'Arial', 9, NULL, '1', '1', NULL),
    (7301004, 730101, 'C', 'n', '#PTARFEJ_TELEP#', 34, 0, 18, 430, 'Arial', 9, NULL, '0', '1', NULL),
    (7301005, 730101, 'C', 'n', 'Adószám: #ADOSZAM#  Pénztár: #PTAR_NEV#', 54, 0, 18, 600, 'Arial', 9, NULL, '0', '1', NULL),
    (7301006, 730101, 'C', 'n', '#CASHIER_IN_OUT_DESC# #CUS_NAME#, #CIM#', 76, 0, 18, 736, 'Arial', 9, NULL, '0', '1', NULL),
    (7301007, 730101, 'C', 'n', 'Adószám: #!CUS_ADOSZAM#', 96, 0, 18, 360, 'Arial', 9, NULL, '0', '1', NULL),
    (7301008, 730101, 'C', 'n', 'Kelt: #PTARFEJ_DATUM#', 96, 380, 18, 356, 'Arial', 9, NULL, '0', '1', NULL),
    (7301009, 730101, 'C', 'n', '#Pénztár fizessen az alábbiak szerint:#', 118, 0, 18, 736, 'Arial', 9, NULL, '0', '1', NULL),
    (7301021, 730102, 'C', 'n', '#PTORZS_MEGNEVEZES#', 1, 0, 18, 400, 'Arial', 9, NULL, '0', '1', NULL),
    (7301022, 730102, 'C', 'n', '#filing_prefix#', 1, 404, 18, 150, 'Arial', 9, NULL, '0', '1', NULL),
    (7301023, 730102, 'C', 'n', '#PTORZS_OSSZEG#', 1, 560, 18, 170, 'Arial', 9, NULL, '1', '1', NULL),
    (7301031, 730103, 'L', 'n', 'V', 2, 0, 2, 736, 'Arial', 1, NULL, '0', '1', NULL),
    (7301032, 730103, 'C', 'n', 'Összesen: #PTARFEJ_OSSZEG# #CURRENCY_ISO_CODE#', 8, 400, 20, 336, 'Arial', 10, 'Y', '1', '1', NULL),
    (7301033, 730103, 'C', 'n', 'Azaz: #ERTEK_BETUVEL# #forintot#', 30, 0, 18, 736, 'Arial', 9, NULL, '0', '1', 'Y'),
    (7301034, 730103, 'C', 'n', 'Megjegyzés: #!PTARFEJ_MEGJEGYZES#', 50, 0, 18, 736, 'Arial', 9, NULL, '0', '1', NULL),
    (7301035, 730103, 'C', 'n', 'Kiállította: #CUS_LINK_NAME#', 80, 0, 18, 360, 'Arial', 9, NULL, '0', '1', NULL);

-- Two demo documents of the main cash desk: a receipt of a service invoice and a payment.
INSERT INTO cash_doc_cache (document_guid, ptar_id, document_format_id, in_out, currency_id, document_amount,
                            document_amount_curr, create_user_id, memo, closed_flag, cus_id, document_number,
                            document_date, print_count) VALUES
    ('{7C1A0001-0000-4000-8000-000000000001}', 1, 7301, 1, 1, 127000, 127000, 1, 'Szerviz számla kiegyenlítése', NULL, 2,
     'PB-2024/000012', '2024-03-04 10:15:00', 0),
    ('{7C1A0001-0000-4000-8000-000000000002}', 1, 7301, 2, 1, 15240.5, 15240.5, 1, NULL, NULL, 3,
     'PK-2024/000005', '2024-03-05 00:00:00', 1);
INSERT INTO cash_doc_cache_item (item_id, document_guid, sorsz, item_amount_f, item_amount_curr_f, item_description,
                                 ref_document_number, variable_symbol) VALUES
    (1, '{7C1A0001-0000-4000-8000-000000000001}', 1, 100000, 100000, 'Javítási munkadíj', 'SZ-2024/000118', '2024000118'),
    (2, '{7C1A0001-0000-4000-8000-000000000001}', 2, 27000, 27000, 'Alkatrész', 'SZ-2024/000118', '2024000118'),
    (3, '{7C1A0001-0000-4000-8000-000000000002}', 1, 15240.5, 15240.5, 'Irodaszer', NULL, NULL);

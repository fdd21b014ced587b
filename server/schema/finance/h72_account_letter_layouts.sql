-- The layouts of the account letters: the payment reminder letter ("Felszólító levél",
-- kind 10) gets its rows, and the compensation letter (kind 16) a layout of its own with
-- rows for both directions. The reminders and the compensation letters count their
-- prints and remember the layout they were last printed on.

ALTER TABLE ert_fej ADD COLUMN print_count INTEGER DEFAULT 0;
ALTER TABLE ert_fej ADD COLUMN form_id INTEGER;

-- The compensation letters' heads; the letter is known by its guid.
CREATE TABLE comp_letter_head (
    comp_letter_head_id VARCHAR2(40) PRIMARY KEY,
    cus_id              INTEGER,
    cus_id_sup          INTEGER,
    cus_date            DATE,
    comp_date           DATE,
    cus_doc_num         VARCHAR2(40),
    prefix              VARCHAR2(10),
    prefix_year         INTEGER,
    prefix_serial       INTEGER,
    prefixstr           VARCHAR2(40),
    memo                VARCHAR2(2000),
    total               NUMBER(16,2),
    status              VARCHAR2(1),
    in_out              INTEGER,
    default_format_id   INTEGER,
    form_id             INTEGER,
    print_count         INTEGER DEFAULT 0,
    inv_lang_id         INTEGER,
    site_id             INTEGER,
    cre_user_id         INTEGER,
    cre_date            DATE
);

INSERT OR IGNORE INTO biz_tipus (bizt_id, bizt_nev) VALUES (16, 'Kompenzáló levél');
INSERT INTO biz_formatum (form_id, bizt_id, form_nev, befejez, system_type) VALUES
    (31961, 16, 'Kompenzáló levél', NULL, NULL);
INSERT INTO biz_formatum_lang (id, biz_form_id, lang_id) VALUES (31961, 31961, 1);
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, description, prefix_group_id, ser_length,
                    default_format_id)
    VALUES (31961, 'KOMP', 1, 2, 'Kompenzáló levél', 16, 6, 31961);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo)
    VALUES ('PREFIX', 1, 31961, 'Kompenzáló levél', NULL);

INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) VALUES
    (31101, 7351, 0, 'demand_header', 200, 0, 16777215),
    (31102, 7351, 1, 'demand_header_next', 40, 0, 16777215),
    (31103, 7351, 2, 'demand_item_header', 24, 0, 15790320),
    (31104, 7351, 3, 'demand_item', 20, 0, 16777215),
    (31105, 7351, 4, 'demand_subject', 60, 0, 16777215),
    (31106, 7351, 5, 'demand_footer', 60, 0, 16777215),
    (31107, 7351, 6, 'demand_footer_page', 30, 0, 16777215),
    (31108, 7351, 7, 'demand_teszt', 24, 0, 16777215),
    (31121, 31961, 0, 'comp_header', 170, 0, 16777215),
    (31122, 31961, 1, 'comp_header_next', 40, 0, 16777215),
    (31123, 31961, 2, 'comp_header_2', 70, 0, 16777215),
    (31124, 31961, 3, 'comp_subject', 50, 0, 16777215),
    (31125, 31961, 4, 'comp_item_header', 24, 0, 15790320),
    (31126, 31961, 5, 'comp_item', 20, 0, 16777215),
    (31127, 31961, 6, 'comp_footer', 70, 0, 16777215),
    (31128, 31961, 7, 'comp_footer_page', 30, 0, 16777215),
    (31129, 31961, 8, 'comp_teszt', 24, 0, 16777215),
    (31131, 31961, 9, 'sup_comp_header', 170, 0, 16777215),
    (31132, 31961, 10, 'sup_comp_subject', 50, 0, 16777215),
    (31133, 31961, 11, 'sup_comp_item', 20, 0, 16777215),
    (31134, 31961, 12, 'sup_comp_footer', 70, 0, 16777215);

INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (31201, 31101, 'C', 'n', '#OWN_COMPANY_NAME#', 4, 0, 20, 360, 'Arial', 12, 'Y', '0', '1', NULL),
    (31202, 31101, 'C', 'n', '#OWN_COMPANY_POSTCODE# #OWN_COMPANY_CITY#, #OWN_COMPANY_ADDRESS#', 26, 0, 18, 360, 'Arial', 9, NULL, '0', '1', NULL),
    (31203, 31101, 'C', 'n', 'Adószám: #OWN_COMPANY_VAT#  Bank: #BANK_NAME# #BANK_ACCOUNT_NUMBER#', 44, 0, 18, 500, 'Arial', 9, NULL, '0', '1', NULL),
    (31204, 31101, 'C', 'n', '#CUS_NAME#', 80, 400, 20, 336, 'Arial', 11, 'Y', '0', '1', NULL),
    (31205, 31101, 'C', 'n', '#CUS_POSTCODE# #CUS_CITY#, #CUS_ADDRESS#', 100, 400, 18, 336, 'Arial', 9, NULL, '0', '1', NULL),
    (31206, 31101, 'C', 'n', '#SUBJECT#', 140, 0, 24, 736, 'Arial', 14, 'Y', '2', '1', NULL),
    (31207, 31101, 'C', 'n', 'Sorszám: #DOCUMENT_NUMBER#  Kelt: #DOCUMENT_DATE#', 172, 0, 18, 736, 'Arial', 9, NULL, '0', '1', NULL),
    (31211, 31102, 'C', 'n', '#CUS_NAME# #LAPSZAM#', 8, 0, 18, 736, 'Arial', 9, NULL, '0', '1', NULL),
    (31221, 31103, 'V', 'n', 'Bizonylatszám', 2, 0, 18, 150, 'Arial', 8, 'Y', '0', '1', NULL),
    (31222, 31103, 'V', 'n', 'Határidő', 2, 160, 18, 90, 'Arial', 8, 'Y', '0', '1', NULL),
    (31223, 31103, 'V', 'n', 'Összeg', 2, 260, 18, 110, 'Arial', 8, 'Y', '1', '1', NULL),
    (31224, 31103, 'V', 'n', 'Fizetve', 2, 380, 18, 110, 'Arial', 8, 'Y', '1', '1', NULL),
    (31225, 31103, 'V', 'n', 'Fizetendő', 2, 500, 18, 110, 'Arial', 8, 'Y', '1', '1', NULL),
    (31226, 31103, 'V', 'n', 'Pénznem', 2, 620, 18, 110, 'Arial', 8, 'Y', '0', '1', NULL),
    (31231, 31104, 'C', 'n', '#DOCUMENT_NUM#', 1, 0, 18, 150, 'Arial', 8, NULL, '0', '1', NULL),
    (31232, 31104, 'C', 'n', '#DEADLINE_DATE#', 1, 160, 18, 90, 'Arial', 8, NULL, '0', '1', NULL),
    (31233, 31104, 'C', 'n', '#DOCUMENT_VALUE~12~2#', 1, 260, 18, 110, 'Arial', 8, NULL, '1', '1', NULL),
    (31234, 31104, 'C', 'n', '#COMP_VALUE~12~2#', 1, 380, 18, 110, 'Arial', 8, NULL, '1', '1', NULL),
    (31235, 31104, 'C', 'n', '#DOC_TO_BE_PAY~12~2#', 1, 500, 18, 110, 'Arial', 8, NULL, '1', '1', NULL),
    (31236, 31104, 'C', 'n', '#TETEL_DEVNEM#', 1, 620, 18, 110, 'Arial', 8, NULL, '0', '1', NULL),
    (31241, 31105, 'C', 'n', 'Fizetendő összesen: #COMP_TOTAL~12~2#', 6, 380, 20, 356, 'Arial', 10, 'Y', '1', '1', NULL),
    (31242, 31105, 'C', 'n', 'Ügyintéző: #CUS_LINK_NAME# #CUS_LINK_MAIL#', 32, 0, 18, 500, 'Arial', 9, NULL, '0', '1', NULL),
    (31251, 31106, 'C', 'n', '#FOOTER#', 4, 0, 50, 736, 'Arial', 8, NULL, '0', '1', 'Y'),
    (31261, 31107, 'C', 'n', 'Oldal: #LAPSZAM1#', 8, 536, 16, 200, 'Arial', 8, NULL, '1', '1', NULL),
    (31271, 31108, 'V', 'n', 'TESZT RENDSZER', 2, 0, 20, 736, 'Arial', 12, 'Y', '2', '1', NULL),
    (31301, 31121, 'C', 'n', '#OWN_COMPANY_NAME#', 4, 0, 20, 360, 'Arial', 12, 'Y', '0', '1', NULL),
    (31302, 31121, 'C', 'n', '#OWN_COMPANY_POSTCODE# #OWN_COMPANY_CITY#, #OWN_COMPANY_ADDRESS#', 26, 0, 18, 360, 'Arial', 9, NULL, '0', '1', NULL),
    (31303, 31121, 'C', 'n', '#CUS_NAME#', 70, 400, 20, 336, 'Arial', 11, 'Y', '0', '1', NULL),
    (31304, 31121, 'C', 'n', '#CUS_POSTCODE# #CUS_CITY#, #CUS_ADDRESS#  Adószám: #CUS_CESSNUM#', 90, 400, 18, 336, 'Arial', 9, NULL, '0', '1', 'Y'),
    (31305, 31121, 'C', 'n', 'Kompenzáló levél #DOCUMENT_NUMBER#  Kelt: #DOCUMENT_DATE#', 140, 0, 22, 736, 'Arial', 13, 'Y', '2', '1', NULL),
    (31311, 31122, 'C', 'n', '#DOCUMENT_NUMBER# #LAPSZAM#', 8, 0, 18, 736, 'Arial', 9, NULL, '0', '1', NULL),
    (31321, 31123, 'C', 'n', 'Szállítói oldal: #SUP_NAME#, #SUP_POSTCODE# #SUP_CITY#, #SUP_ADDRESS#', 10, 0, 18, 736, 'Arial', 9, NULL, '0', '1', 'Y'),
    (31331, 31124, 'C', 'n', '#DOCUMENT_MEMO#', 6, 0, 40, 736, 'Arial', 9, NULL, '0', '1', 'Y'),
    (31341, 31125, 'V', 'n', 'Bizonylatszám', 2, 0, 18, 160, 'Arial', 8, 'Y', '0', '1', NULL),
    (31342, 31125, 'V', 'n', 'Jelleg', 2, 170, 18, 90, 'Arial', 8, 'Y', '0', '1', NULL),
    (31343, 31125, 'V', 'n', 'Határidő', 2, 270, 18, 90, 'Arial', 8, 'Y', '0', '1', NULL),
    (31344, 31125, 'V', 'n', 'Kompenzált összeg', 2, 380, 18, 150, 'Arial', 8, 'Y', '1', '1', NULL),
    (31351, 31126, 'C', 'n', '#DOCUMENT_NUM#', 1, 0, 18, 160, 'Arial', 8, NULL, '0', '1', NULL),
    (31352, 31126, 'C', 'n', '#DOC_TYPE#', 1, 170, 18, 90, 'Arial', 8, NULL, '0', '1', NULL),
    (31353, 31126, 'C', 'n', '#DEADLINE_DATE#', 1, 270, 18, 90, 'Arial', 8, NULL, '0', '1', NULL),
    (31354, 31126, 'C', 'n', '#COMP_VALUE~12~2#', 1, 380, 18, 150, 'Arial', 8, NULL, '1', '1', NULL),
    (31361, 31127, 'C', 'n', 'Kompenzált összesen: #COMP_TOTAL~12~2#  (vevői #COMP_TOTAL_CUS~12~2#, szállítói #COMP_TOTAL_SUP~12~2#)', 6, 0, 20, 736, 'Arial', 9, 'Y', '0', '1', NULL),
    (31362, 31127, 'C', 'n', '#FOOTER#', 30, 0, 36, 736, 'Arial', 8, NULL, '0', '1', 'Y'),
    (31371, 31128, 'C', 'n', 'Oldal: #LAPSZAM1#', 8, 536, 16, 200, 'Arial', 8, NULL, '1', '1', NULL),
    (31381, 31129, 'V', 'n', 'TESZT RENDSZER', 2, 0, 20, 736, 'Arial', 12, 'Y', '2', '1', NULL),
    (31391, 31131, 'C', 'n', '#OWN_COMPANY_NAME#', 4, 0, 20, 360, 'Arial', 12, 'Y', '0', '1', NULL),
    (31392, 31131, 'C', 'n', '#SUP_NAME#', 70, 400, 20, 336, 'Arial', 11, 'Y', '0', '1', NULL),
    (31393, 31131, 'C', 'n', 'Beérkezett kompenzáló levél #DOCUMENT_NUMBER#  Kelt: #DOCUMENT_DATE#', 140, 0, 22, 736, 'Arial', 13, 'Y', '2', '1', NULL),
    (31394, 31132, 'C', 'n', '#DOCUMENT_MEMO#', 6, 0, 40, 736, 'Arial', 9, NULL, '0', '1', 'Y'),
    (31395, 31133, 'C', 'n', '#DOCUMENT_NUM#', 1, 0, 18, 160, 'Arial', 8, NULL, '0', '1', NULL),
    (31396, 31133, 'C', 'n', '#DOC_TYPE#', 1, 170, 18, 90, 'Arial', 8, NULL, '0', '1', NULL),
    (31397, 31133, 'C', 'n', '#COMP_VALUE~12~2#', 1, 380, 18, 150, 'Arial', 8, NULL, '1', '1', NULL),
    (31398, 31134, 'C', 'n', 'Kompenzált összesen: #COMP_TOTAL~12~2#', 6, 0, 20, 736, 'Arial', 9, 'Y', '0', '1', NULL);

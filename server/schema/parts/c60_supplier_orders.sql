-- Supplier orders as the order voucher edits them: the print and export marks of the head,
-- the dates, locator, project and repair-order link of each line, the order states' names,
-- and a second demo order still being recorded.

ALTER TABLE supplier_order_head ADD COLUMN print_count INTEGER NOT NULL DEFAULT 0;
ALTER TABLE supplier_order_head ADD COLUMN form_id INTEGER;
ALTER TABLE supplier_order_head ADD COLUMN sprint_sequence VARCHAR2(20);
ALTER TABLE supplier_order_head ADD COLUMN supply_voucher VARCHAR2(40);
ALTER TABLE supplier_order_head ADD COLUMN agent_id INTEGER;
ALTER TABLE supplier_order_head ADD COLUMN perform_date DATE;
ALTER TABLE supplier_order_head ADD COLUMN memo2 VARCHAR2(2000);
ALTER TABLE supplier_order_head ADD COLUMN casco VARCHAR2(1);
ALTER TABLE supplier_order_head ADD COLUMN sended VARCHAR2(1);
ALTER TABLE supplier_order_head ADD COLUMN permit_date DATE;
ALTER TABLE supplier_order_head ADD COLUMN full_complet_date DATE;
ALTER TABLE supplier_order_head ADD COLUMN site_supplier INTEGER GENERATED ALWAYS AS (supplier_site_id) VIRTUAL;

ALTER TABLE supplier_order ADD COLUMN supply_date DATE;
ALTER TABLE supplier_order ADD COLUMN locator VARCHAR2(20);
ALTER TABLE supplier_order ADD COLUMN projectguid VARCHAR2(40);
ALTER TABLE supplier_order ADD COLUMN description VARCHAR2(200);
ALTER TABLE supplier_order ADD COLUMN witem_id INTEGER;
ALTER TABLE supplier_order ADD COLUMN original_head_id INTEGER;
ALTER TABLE supplier_order ADD COLUMN reserved_quantity NUMBER(14,4);
ALTER TABLE supplier_order ADD COLUMN back_quantyty NUMBER(14,4);
ALTER TABLE supplier_order ADD COLUMN full_complet_date DATE;
ALTER TABLE supplier_order ADD COLUMN deleted VARCHAR2(1);

INSERT INTO params_name (table_id, lang_id, record_id, description)
SELECT 'ORDER_STATE', v.lang, v.id, v.name FROM (
    SELECT 1 lang, 10 id, 'Rögzített' name UNION ALL
    SELECT 1, 20, 'Véglegesített' UNION ALL
    SELECT 1, 30, 'Elküldött' UNION ALL
    SELECT 1, 40, 'Részben teljesített' UNION ALL
    SELECT 1, 70, 'Visszaigazolt' UNION ALL
    SELECT 1, 80, 'Teljesített' UNION ALL
    SELECT 1, 90, 'Törölt' UNION ALL
    SELECT 2, 10, 'Recorded' UNION ALL
    SELECT 2, 20, 'Finalised' UNION ALL
    SELECT 2, 30, 'Sent' UNION ALL
    SELECT 2, 40, 'Partly received' UNION ALL
    SELECT 2, 70, 'Confirmed' UNION ALL
    SELECT 2, 80, 'Completed' UNION ALL
    SELECT 2, 90, 'Cancelled') v
 WHERE NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'ORDER_STATE' AND p.lang_id = v.lang
                      AND p.record_id = v.id);

INSERT INTO supplier_order_head (supplier_order_head_id, order_prefix, order_year, order_serial, order_state_id,
                                 cus_id, site_id, order_cre_date, cre_usr, memo)
VALUES (11060, 'SZR', 2026, 11060, 10, 203, 1, '2026-12-18 09:30:00', 1, 'Heti alkatrész rendelés');
INSERT INTO supplier_order (supplier_order_id, supplier_order_head_id, item_no, art_id, ordered_quantity,
                            order_price, order_date, supply_date)
VALUES (11060, 11060, 1, 107, 6, 2800, '2026-12-18 00:00:00', '2026-12-22 00:00:00'),
       (11061, 11060, 2, 119, 2, 74000, '2026-12-18 00:00:00', '2026-12-22 00:00:00');

ALTER TABLE move_temp_item ADD COLUMN reserved_quantity NUMBER(14,4);

-- The supplier order print (A4), the layout of the supplier order prefix.
INSERT INTO biz_formatum (form_id, bizt_id, form_nev, befejez, system_type) VALUES
    (11060, 2, 'Szállítói rendelés (A4)', NULL, NULL);
INSERT INTO biz_formatum_lang (id, biz_form_id, lang_id) VALUES (11060, 11060, 1);
INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) VALUES
    (1106001, 11060, 0, 'order_header_supplier', 110, 0, 16777215),
    (1106002, 11060, 1, 'order_item_header_suplier', 24, 0, 15790320),
    (1106003, 11060, 2, 'order_item_supplier', 20, 0, 16777215),
    (1106004, 11060, 3, 'order_footer_supplier', 30, 0, 16777215);
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (110600101, 1106001, 'V', 'n', 'SZÁLLÍTÓI RENDELÉS', 4, 0, 28, 320, 'Arial', 16, 'Y', '0', '1', NULL),
    (110600102, 1106001, 'C', 'n', 'Rendelésszám: #RENDELES_SZAMA#', 8, 400, 20, 336, 'Arial', 10, 'Y', '1', '1', NULL),
    (110600103, 1106001, 'C', 'n', '#PELDANYSZOVEG# #AKT_COPYTEXT#', 30, 400, 18, 336, 'Arial', 9, NULL, '1', '1', NULL),
    (110600104, 1106001, 'C', 'n', 'Szállító: #SZALLITO_SUPPLIER_NEVE#, #SZALLITO_SUPPLIER_IRSZ# #SZALLITO_SUPPLIER_VAROS#, #SZALLITO_SUPPLIER_UTCA#', 50, 0, 18, 736, 'Arial', 10, NULL, '0', '1', NULL),
    (110600105, 1106001, 'C', 'n', 'Megrendelő: #VEVO_SUPPLIER_NEVE#   Kelte: #KELTDAT#   Kiállította: #KIALLITOTTA#', 70, 0, 18, 736, 'Arial', 9, NULL, '0', '1', NULL),
    (110600111, 1106002, 'V', 'n', 'Cikkszám', 3, 2, 18, 120, 'Arial', 8, 'Y', '0', '1', NULL),
    (110600112, 1106002, 'V', 'n', 'Megnevezés', 3, 126, 18, 300, 'Arial', 8, 'Y', '0', '1', NULL),
    (110600113, 1106002, 'V', 'n', 'Mennyiség', 3, 430, 18, 100, 'Arial', 8, 'Y', '1', '1', NULL),
    (110600114, 1106002, 'V', 'n', 'Nettó', 3, 534, 18, 200, 'Arial', 8, 'Y', '1', '1', NULL),
    (110600121, 1106003, 'C', 'n', '#CIKKSZAM#', 1, 2, 18, 120, 'Arial', 8, NULL, '0', '1', NULL),
    (110600122, 1106003, 'C', 'n', '#CIKKNEV#', 1, 126, 18, 300, 'Arial', 8, NULL, '0', '1', 'Y'),
    (110600123, 1106003, 'C', 'n', '#MENNYISEG# #MENNYISEGI_EGYSEG#', 1, 430, 18, 100, 'Arial', 8, NULL, '1', '1', NULL),
    (110600124, 1106003, 'C', 'n', '#TETEL_NETTO~12~0# #TETEL_DEVNEM#', 1, 534, 18, 200, 'Arial', 8, NULL, '1', '1', NULL),
    (110600131, 1106004, 'C', 'n', 'Nettó összesen: #ORDER_NETTO~12~0# #ORDER_DEVNEM#', 6, 300, 20, 434, 'Arial', 10, 'Y', '1', '1', NULL);
UPDATE prefix SET default_format_id = 11060 WHERE prefix_value = 'SZR' AND default_format_id IS NULL;
-- The supplier's copy, in a prefix group of the supplier orders of their own.
INSERT INTO prefix_group (prefix_group_id, code, description, bizt_id) VALUES (11060, 'SZALL_RENDELES', 'Szállítói rendelés', 2);
INSERT INTO copy_text VALUES (11060, 'SZALLITOI_RENDELES', NULL, 11060, NULL);
INSERT INTO params_name VALUES ('COPY_TEXT', 1, 11060, NULL, 'Szállító példánya', NULL);
INSERT INTO params_name VALUES ('COPY_TEXT', 2, 11060, NULL, 'Supplier copy', NULL);
UPDATE prefix SET prefix_group_id = 11060 WHERE prefix_value = 'SZR' AND prefix_group_id IS NULL;

-- The demo user records, sends and views supplier orders.
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000011060', 'demo_szallitoi_rendeles', 'Szállítói rendelések');
INSERT INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000011060', 'supplier_order_edit'),
    ('2b7e1a40-0000-4000-8000-000000011060', 'supplier_order_send'),
    ('2b7e1a40-0000-4000-8000-000000011060', 'supplier_order_view');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000011060');

-- The order types and states the supplier order list offers.
INSERT INTO code_list (list_name, item_id, code, description)
SELECT 'order_type', v.id, v.code, v.name FROM (
    SELECT 5 id, 'SZRN' code, 'Normál szállítói rendelés' name UNION ALL
    SELECT 6, 'GYAR', 'Gyári rendelés' UNION ALL
    SELECT 7, 'SZRS', 'Sürgős szállítói rendelés' UNION ALL
    SELECT 8, 'SZRK', 'Készletfeltöltő szállítói rendelés' UNION ALL
    SELECT 9, 'TEL', 'Telephelyi rendelés' UNION ALL
    SELECT 10, 'TELS', 'Sürgős telephelyi rendelés' UNION ALL
    SELECT 14, 'SZOV', 'Szöveges rendelés') v
 WHERE NOT EXISTS (SELECT 1 FROM code_list c WHERE c.list_name = 'order_type' AND c.item_id = v.id);
UPDATE supplier_order_head SET order_type_id = 5 WHERE supplier_order_head_id IN (101, 11060) AND order_type_id IS NULL;
UPDATE supplier_order_head SET permit_date = '2026-12-04 09:00:00' WHERE supplier_order_head_id = 101;
UPDATE supplier_order SET order_date = '2026-12-03 00:00:00', supply_date = '2026-12-10 00:00:00'
 WHERE supplier_order_head_id = 101 AND order_date IS NULL;

-- The site's own dealer code as the make files carry it (the own site data read it).
ALTER TABLE site ADD COLUMN self_dealer_code VARCHAR2(10);

-- A prefix of stock-replenishment supplier orders, offered by "New" of the order list.
INSERT INTO prefix (prefix_id, prefix_value, site_id, movetype_id, description, prefix_group_id, order_type_id,
                    default_format_id)
VALUES (11060, 'SZRK', 1, 10, 'Készletfeltöltő szállítói rendelés', 11060, 8, 11060);

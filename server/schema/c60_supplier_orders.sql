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

ALTER TABLE supplier_order ADD COLUMN supply_date DATE;
ALTER TABLE supplier_order ADD COLUMN locator VARCHAR2(20);
ALTER TABLE supplier_order ADD COLUMN projectguid VARCHAR2(40);
ALTER TABLE supplier_order ADD COLUMN description VARCHAR2(200);
ALTER TABLE supplier_order ADD COLUMN witem_id INTEGER;
ALTER TABLE supplier_order ADD COLUMN original_head_id INTEGER;
ALTER TABLE supplier_order ADD COLUMN reserved_quantity NUMBER(14,4);

INSERT INTO params_name (table_id, lang_id, record_id, description)
SELECT 'ORDER_STATE', v.lang, v.id, v.name FROM (
    SELECT 1 lang, 10 id, 'Rögzített' name UNION ALL
    SELECT 1, 20, 'Véglegesített' UNION ALL
    SELECT 1, 30, 'Elküldött' UNION ALL
    SELECT 1, 40, 'Részben teljesített' UNION ALL
    SELECT 1, 80, 'Teljesített' UNION ALL
    SELECT 1, 90, 'Törölt' UNION ALL
    SELECT 2, 10, 'Recorded' UNION ALL
    SELECT 2, 20, 'Finalised' UNION ALL
    SELECT 2, 30, 'Sent' UNION ALL
    SELECT 2, 40, 'Partly received' UNION ALL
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

ALTER TABLE move_temp_item ADD COLUMN complete_quantity NUMBER(14,4);
ALTER TABLE move_temp_item ADD COLUMN reserved_quantity NUMBER(14,4);

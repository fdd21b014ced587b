-- The buyer orders list: the agent of an item, the user of a supplier order line, the
-- memos of records, the nine order states and the order types its filters name, and a few
-- orders of two buyers in every state the list tells apart.
ALTER TABLE buyer_order ADD COLUMN agent_item_id INTEGER;
ALTER TABLE supplier_order ADD COLUMN usr_id INTEGER;

CREATE TABLE IF NOT EXISTS memo_s (
    table_id  INTEGER NOT NULL,
    record_id INTEGER NOT NULL,
    memo      VARCHAR2(4000),
    PRIMARY KEY (table_id, record_id)
);

-- The states of an order item, in the order of the list's state boxes.
DELETE FROM code_list WHERE list_name = 'order_state';
INSERT INTO code_list VALUES ('order_state', 10, 'ROGZ', 'Rögzített', NULL);
INSERT INTO code_list VALUES ('order_state', 20, 'ENG', 'Engedélyezett', NULL);
INSERT INTO code_list VALUES ('order_state', 30, 'FEL', 'Feladott', NULL);
INSERT INTO code_list VALUES ('order_state', 40, 'RMEG', 'Részben megérkezett', NULL);
INSERT INTO code_list VALUES ('order_state', 50, 'MEG', 'Megérkezett', NULL);
INSERT INTO code_list VALUES ('order_state', 60, 'KIERT', 'Kiértesítve', NULL);
INSERT INTO code_list VALUES ('order_state', 70, 'RTELJ', 'Részben teljesített', NULL);
INSERT INTO code_list VALUES ('order_state', 80, 'TELJ', 'Teljesített', NULL);
INSERT INTO code_list VALUES ('order_state', 90, 'STORNO', 'Stornózott', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo)
SELECT 'ORDER_STATE', 1, item_id, description, description FROM code_list WHERE list_name = 'order_state';

INSERT INTO code_list VALUES ('bordtype', 3, 'MUNK', 'Munkalap rendelés', NULL);
INSERT INTO code_list VALUES ('bordtype', 4, 'TELEP', 'Telephelyi rendelés', NULL);
INSERT INTO code_list VALUES ('bordtype', 13, 'KESZL', 'Készletről kiszolgált rendelés', NULL);
INSERT INTO code_list VALUES ('bordtype', 15, 'WEB', 'Webes rendelés', NULL);

-- Bakonyi Fuvar Kft.: an order whose pads arrived and are reserved (deliverable), one
-- still recorded, and a cancelled line; Horváth Éva: an order sent to the supplier and a
-- fully delivered one.
INSERT INTO buyer_order_head (buyer_order_head_id, cus_id, order_prefix, order_year, order_serial, order_cre_date,
                              cre_usr, site_id, supplier_seat_id, order_state_id, order_type_id, cus_ord_num, memo,
                              print_count)
VALUES (4501, 201, 'VR', 2026, 4501, '2026-12-08 09:30:00', 1, 1, 1, 20, 1, 'BF-2026/118', 'FÉKBETÉT CSERE', 0),
       (4502, 201, 'VR', 2026, 4502, '2026-12-15 11:05:00', 1, 1, 1, 10, 1, NULL, NULL, 0),
       (4503, 202, 'VR', 2026, 4503, '2026-12-10 14:20:00', 1, 1, 1, 30, 1, NULL, 'Telefonon rendelt', 1),
       (4504, 202, 'VRK', 2026, 4504, '2026-12-01 08:45:00', 1, 1, 1, 80, 13, NULL, NULL, 1);
INSERT INTO buyer_order (buyer_order_id, buyer_order_head_id, item_no, art_id, cus_id, site_id, ordered_quantity,
                         complete_quantity, reserved_quantity, order_price, discount, order_state_id, order_date,
                         unit_id)
VALUES (4501, 4501, 1, 101, 201, 1, 2, 0, 2, 18900, 5, 50, '2026-12-08 09:30:00', 1),
       (4502, 4501, 2, 102, 201, 1, 1, 0, 1, 42500, 0, 50, '2026-12-08 09:30:00', 1),
       (4503, 4501, 3, 103, 201, 1, 1, 0, 0, 9900, 0, 90, '2026-12-08 09:30:00', 1),
       (4504, 4502, 1, 104, 201, 1, 4, 0, 0, 2350, 0, 10, '2026-12-15 11:05:00', 1),
       (4505, 4503, 1, 106, 202, 1, 1, 0, 0, 31200, 10, 30, '2026-12-10 14:20:00', 1),
       (4506, 4504, 1, 105, 202, 1, 2, 2, 0, 5600, 0, 80, '2026-12-01 08:45:00', 4);

-- The invoice of a delivery note: set when an invoice line takes over one of its lines.
ALTER TABLE shipment_head ADD COLUMN inv_id INTEGER;
CREATE TRIGGER shipment_head_invoiced AFTER INSERT ON inv_item
WHEN NEW.shipment_id IS NOT NULL AND NEW.inv_id IS NOT NULL
BEGIN
    UPDATE shipment_head SET inv_id = NEW.inv_id WHERE shipment_id = NEW.shipment_id AND inv_id IS NULL;
END;

-- The orders of the user's own company (the importer's dealers); the demo administrator may list them.
INSERT INTO zsm_function (function_code, description)
SELECT 'imp_dlr_stock_func_order_view', 'Saját cég rendeléseinek lekérdezése'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'imp_dlr_stock_func_order_view');
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000004501', 'demo_ceg_rendelesei', 'Cég rendelései');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000004501', 'imp_dlr_stock_func_order_view');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000004501');

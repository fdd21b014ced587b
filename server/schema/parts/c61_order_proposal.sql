-- The order proposal: the make of a proposal head, the order types a proposal is made for,
-- the proposal mode of a make and site, supplier order prefixes of the types a proposal
-- creates, the right to create orders from it, and a stock-replenishment proposal of the
-- demo supplier.

ALTER TABLE supplier_order_head ADD COLUMN brand_id INTEGER;

INSERT INTO code_list (list_name, item_id, code, description)
SELECT 'order_type', v.id, v.code, v.name FROM (
    SELECT 16 id, 'SZRE' code, 'Expressz szállítói rendelés' name UNION ALL
    SELECT 17, 'SZRH', 'Heti szállítói rendelés' UNION ALL
    SELECT 19, 'SZRB', 'Bizományi feltöltés' UNION ALL
    SELECT 20, 'SZRV', 'Visszáru pótlás' UNION ALL
    SELECT 21, 'SZRA', 'Akciós készletfeltöltés') v
 WHERE NOT EXISTS (SELECT 1 FROM code_list c WHERE c.list_name = 'order_type' AND c.item_id = v.id);

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (61001, 100, 'min_order_proposal', 'F', NULL, NULL, NULL, 'Rendelési javaslat minimumra'),
    (61002, 100, 'max_order_proposal', 'F', NULL, NULL, NULL, 'Rendelési javaslat maximumra'),
    (61003, 100, 'part_movedatas_at_suporder', 'F', NULL, NULL, NULL, 'Cikk mozgásadatai a rendelési javaslatban'),
    (61004, 100, 'extended_part_movedatas', 'F', NULL, NULL, NULL, 'Éves mozgásadatok is');

INSERT INTO prefix (prefix_id, prefix_value, site_id, movetype_id, description, prefix_group_id, order_type_id,
                    default_format_id) VALUES
    (11161, 'SZRS', 1, 10, 'Sürgős szállítói rendelés', 11060, 7, 11060),
    (11162, 'SZRGY', 1, 10, 'Gyári rendelés', 11060, 6, 11060),
    (11163, 'TELR', 1, 10, 'Telephelyi rendelés', 11060, 9, 11060);

INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000011060', 'supplier_order_generate');

INSERT INTO supplier_order_head (supplier_order_head_id, order_state_id, order_type_id, cus_id, site_id, brand_id,
                                 order_cre_date, cre_usr, memo)
VALUES (11160, 10, 8, 203, 1, 1, '2026-12-17 08:00:00', 1, 'Készletfeltöltő javaslat');
INSERT INTO supplier_order (supplier_order_id, supplier_order_head_id, item_no, art_id, ordered_quantity,
                            order_price, order_state_id, order_date, usr_id)
VALUES (11160, 11160, 1, 113, 12, 2100, 10, '2026-12-17 00:00:00', 1),
       (11161, 11160, 2, 101, 4, 6500, 10, '2026-12-17 00:00:00', 1);

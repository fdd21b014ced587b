-- Lend billing: the final invoices of rentals go out under the outgoing invoice prefix, and
-- the fleet customer holds a paid deposit invoice of its December rental to offset.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (35401, 100, 'rent_final_prefix', 'S', NULL, NULL, 'SZ', 'Kölcsönzés végszámlájának előtagja');
INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, perform_date, in_out, currency_id,
                     inv_value, tax_value, curr_netto, curr_vat, gross_value, to_pay, paytype_id, site_id, rate)
VALUES (35401, 5, 'KBE', 2, 'KBE-2026/000031', '2026-12-01 00:00:00', '2026-12-01 00:00:00', '2', 1, 20000, 5400,
        20000, 5400, 25400, 25400, 1, 1, 1);
INSERT INTO inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, curr_price, curr_netto, curr_vat,
                      price, netto, tax_value, tax_id, tax_rate)
VALUES (35401, 35401, 7, 1, 'Kölcsönzési előleg BSZ-2026/0012', 1, 20000, 20000, 5400, 20000, 20000, 5400, 1, 27);
INSERT INTO fa_lend_inv (lend_id, lend_item_id, inv_item_id, item_no) VALUES (9701, NULL, 35401, 1);

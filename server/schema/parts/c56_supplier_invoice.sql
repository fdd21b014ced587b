-- Supplier invoices and goods receipt: what a stored incoming invoice keeps besides
-- the outgoing columns (the supplier's variable symbol and bank account, its web
-- address, what was paid, the reference invoice), the item types of the incoming
-- prefixes and their stock receipt, the right to receive parts on an invoice, and a
-- stored demo invoice of the parts wholesaler.
--
-- The model: invoice_document.write_supplier_invoice writes the temporary voucher as
-- an invoice (in_out '1'; filing_prefix and sup_inv_number hold the supplier's number,
-- the own number is prefix, inv_year and inv_serial), one inv_item per line, a stock
-- voucher of the prefix (move type 1) taking every article line with a destination into
-- its store, and for a receipt with a cash desk a cash document paying the supplier.
-- supplier_excise_answer lets a partner refuse excise goods: its negative code comes
-- back as EXCISE_VOUCHER and nothing is written.

ALTER TABLE invoice ADD COLUMN paid_value NUMBER(16,4) DEFAULT 0;
ALTER TABLE invoice ADD COLUMN inv_url VARCHAR2(400);
ALTER TABLE invoice ADD COLUMN variable_symbol VARCHAR2(20);
ALTER TABLE invoice ADD COLUMN bank_account VARCHAR2(60);
ALTER TABLE invoice ADD COLUMN original_inv_id INTEGER;

CREATE TABLE supplier_excise_answer (
    cus_id         INTEGER PRIMARY KEY,
    excise_voucher INTEGER NOT NULL
);

-- The incoming invoice prefix takes article, cost and memo lines and receives stock.
UPDATE prefix SET movetype_id = 1 WHERE prefix_value = 'BSZ';
INSERT INTO prefix_items (prefix_id, temptype_id, book_id)
SELECT p.prefix_id, t.temptype_id, NULL FROM prefix p, (SELECT 1 temptype_id UNION ALL SELECT 7 UNION ALL SELECT 8) t
 WHERE p.prefix_value = 'BSZ'
   AND NOT EXISTS (SELECT 1 FROM prefix_items i WHERE i.prefix_id = p.prefix_id AND i.temptype_id = t.temptype_id);

INSERT INTO zsm_function (function_code, description)
SELECT 'part_supply_in_invoice', 'Alkatrész bevételezés számlán'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'part_supply_in_invoice');
INSERT INTO zsm_user_right (user_id, function_code)
SELECT 1, 'part_supply_in_invoice'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_user_right WHERE user_id = 1 AND function_code = 'part_supply_in_invoice');

-- The wholesaler's purchase defaults: transfer in 30 days, its bank account.
UPDATE customer SET def_paytype_id = 4, def_deadline = 30, bank_accountno = '11773016-01234567-00000000'
 WHERE cus_id = 203;

-- A stored invoice of the wholesaler (last December's, so this year's numbering of the
-- prefix starts at 1): brake discs and filters received into the main store.
INSERT INTO invoice (inv_id, inv_guid, inv_type_id, in_out, prefix, cus_id, filing_prefix, sup_inv_number,
                     create_date, perform_date, vat_date, deadline_date, record_create_date, inv_year, inv_serial,
                     site_id, currency_id, rate, gross_value, curr_netto, curr_vat, inv_value, tax_value, to_pay,
                     paytype_id, export_type, memo1, usr_id)
VALUES (12001, 'c56a0000-0000-4000-8000-000000012001', 3, '1', 'BSZ', 203, 'ANK-2025/004512', 'ANK-2025/004512',
        '2025-12-01 00:00:00', '2025-12-01 00:00:00', '2025-12-01 00:00:00', '2025-12-31 00:00:00',
        '2025-12-01 10:12:00', 2025, 12001, 1, 1, 1, 63500, 50000, 13500, 50000, 13500, 63500, 4, 1,
        'Decemberi fékalkatrész rendelés', 1);
INSERT INTO inv_item (invitem_id, inv_id, temptype_id, item_no, art_id, art_number, art_name, quantity, unit_id, price,
                      curr_price, netto, tax_value, curr_netto, curr_vat, tax_id, tax_rate)
VALUES (12001, 12001, 1, 1, 1, '1K0615301AA', 'Féktárcsa első', 4, 1, 9800, 9800, 39200, 10584, 39200, 10584, 1, 27),
       (12002, 12001, 1, 2, 2, '03L115562', 'Olajszűrő', 6, 1, 1800, 1800, 10800, 2916, 10800, 2916, 1, 27);

-- The VAT of an incoming invoice rounded once per VAT code over the invoice (off by default).
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
VALUES (12601, 100, 'invoice_tax_round_in_endofinvoice', 'F', NULL, NULL, NULL, 'Számla ÁFA kerekítése a végösszegen');

-- The supplier-order lines a receipt line links to: their date and unit.
ALTER TABLE supplier_order ADD COLUMN order_date DATE;
ALTER TABLE supplier_order ADD COLUMN unit_id INTEGER;

-- An open order of two oil filters from the wholesaler, waiting for the goods.
INSERT INTO supplier_order_head (supplier_order_head_id, order_prefix, order_year, order_serial, order_state_id,
                                 order_type_id, cus_id, site_id, order_cre_date, rapid_ord_num)
VALUES (12001, 'SZR', 2026, 12001, 40, 1, 203, 1, '2026-12-15 00:00:00', 'ANK-R-771');
INSERT INTO supplier_order (supplier_order_id, supplier_order_head_id, item_no, art_id, ordered_quantity,
                            complete_quantity, order_price, order_state_id, order_date)
VALUES (12001, 12001, 1, 2, 6, 0, 1800, 40, '2026-12-15 00:00:00');

-- Goods bought for cash on a receipt: the cash desk pays the supplier when it is written.
-- It is the receipt pair of the incoming invoice prefix, not chosen on its own.
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, movetype_id, is_receipt, description,
                    prefix_group_id, ser_length, can_select)
VALUES (12601, 'BNY', 1, 1, 3, 1, 'y', 'Készpénzes beszerzés nyugtára', 3, 6, 'y');
INSERT INTO prefix_items (prefix_id, temptype_id) VALUES (12601, 1), (12601, 7), (12601, 8);
UPDATE prefix SET receipt_prefix = 12601 WHERE prefix_value = 'BSZ';

-- How a cash desk prints the cash document of a paid receipt.
ALTER TABLE ptar_rogz ADD COLUMN print_typ INTEGER;

-- The supplier's variable symbol is asked only where the installation uses it (off).
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
VALUES (12602, 100, 'need_variable_symbol', 'F', NULL, NULL, NULL, 'Változó szimbólum a bejövő számlán');

-- Bank costs of invoices paid by card or transfer: the cost invoice made for an invoice,
-- so that the cashier is asked once per invoice.
CREATE TABLE IF NOT EXISTS inv_bank_cost (
    inv_id INTEGER PRIMARY KEY,
    bank_inv_id INTEGER NOT NULL
);

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (101501, 100, 'check_bank_t', 'F', NULL, NULL, NULL, 'Bankköltség számla kártyás fizetéskor'),
    (101502, 100, 'default_bank_percent', 'N', NULL, 1.5, NULL, 'Bankköltség százaléka');

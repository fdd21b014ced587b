-- Rental contracts: the signing serial counted per prefix and year, and the setting that
-- lets a signed contract take further lends.
CREATE TABLE fa_contract_numbering (
    prefix      VARCHAR2(20) NOT NULL,
    year        INTEGER NOT NULL,
    last_serial INTEGER NOT NULL,
    PRIMARY KEY (prefix, year)
);
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (35501, 100, 'rentcar_always_enable_new_lend', 'F', NULL, NULL, NULL,
     'Aláírt szerződésre is vehető fel új kölcsönzés');
-- A received invoice or internal voucher billed to a lend is linked by its guid.
ALTER TABLE invoice_received ADD COLUMN inv_guid VARCHAR2(40);
ALTER TABLE internal_voucher_received ADD COLUMN voucher_guid VARCHAR2(40);

-- Repair-order delivery notes are invoiced one by one under the site's sales invoice prefix.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (13601, 100, 'wkf_shipment_inv_prefix', 'S', NULL, NULL, 'SZ', 'Munkalap szállítólevél számla előtag');

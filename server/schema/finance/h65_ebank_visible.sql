-- The demo installation sends its transfer batches electronically: the batch list is on
-- the menu.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, description) VALUES
    (31650, 100, 'ebankvisible', 'N', NULL, 1, 'Elektronikus banki küldés');

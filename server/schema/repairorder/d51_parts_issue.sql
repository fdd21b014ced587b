-- The parts issue to repair orders: the prefix of its temporary vouchers (movement type
-- 19, prefix group 5) named by the system parameter the window reads.
INSERT OR IGNORE INTO system_params (param_id, ref_id, code, params_type, str_value, description)
VALUES (13051, 100, 'wkf_move_prefix', 'S', 'RJ', 'Munkalapra kiadás bizonylat előtagja');

-- The XENTRY work order of a repair order; a locked one takes no parts issue.
CREATE TABLE IF NOT EXISTS workform_xentry (
    wkf_id    INTEGER PRIMARY KEY,
    xentry_id VARCHAR2(40),
    locked    VARCHAR2(1)
);

-- The service advisor (nagyb) issues the parts of the repair orders to the workers.
INSERT OR IGNORE INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000000522', 'voucher_edit');

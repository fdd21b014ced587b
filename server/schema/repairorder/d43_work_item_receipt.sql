-- Receiving a part at the work item: with the flag on, a user with the right enters on
-- the work item editor's supplier side what a supplier delivered and what is issued to a
-- worker at once. The service advisor of the demo has the right; the flag stays off.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (13043, 100, 'receipt_at_workitem_edit', 'F', NULL, NULL, NULL, 'Bevételezés és kiadás a munkatételen'),
    (13044, 100, 'sellpricemod_at_receive', 'F', NULL, NULL, NULL, 'Az eladási ár bevételezéskor nem változik');
INSERT OR IGNORE INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000000522', 'receive_and_move_to_worker');

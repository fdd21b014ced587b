-- Checks before the repair order's bills: the installation's manual discount (its lines
-- keep the service minimum margin; 0 = none) as the initial data hand it out.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (44390, 100, 'hand_discount_id', 'N', NULL, 0, NULL, 'Kézi engedmény azonosítója');

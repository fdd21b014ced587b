-- The sales invoice's fee switches: the marketing discount (its right, and the booking
-- title it is booked under) and the urgency surcharge's right; the written invoice
-- records which of them were switched on.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (9701, 100, 'marketing_discount_reason', 'N', NULL, 1, NULL, 'Marketing kedvezmény jogcím');
INSERT INTO zsm_function (function_code, description) VALUES
    ('marketing_discount', 'Marketing kedvezmény adása kimenő számlán'),
    ('rust_fee', 'Sürgősségi felár felszámítása kimenő számlán');
INSERT INTO zsm_user_right (user_id, function_code) VALUES (1, 'marketing_discount'), (1, 'rust_fee');

ALTER TABLE invoice ADD COLUMN marketing_discount VARCHAR2(1);
ALTER TABLE invoice ADD COLUMN rust_fee VARCHAR2(1);

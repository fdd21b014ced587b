-- The manufacturer's workshop program: the warranty codes a job order brings to a job
-- (complaint code and manual review beside the claim type), and a labour position of
-- the manufacturer taken into the labour catalogue by its code.
ALTER TABLE job_guar_datas ADD COLUMN complaint_code VARCHAR2(10);
ALTER TABLE job_guar_datas ADD COLUMN manual_review_code VARCHAR2(1);
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (8705, 100, 'warning_if_warranty_code_imported', 'F', 'y', NULL, NULL,
     'Kérdés a munkára érkező garanciális kód beírása előtt');

-- The repair-order search reads each found order's jobs, invoices, complaint and
-- prefix-change orders and campaign links, and filters the orders by their people,
-- brand, status and dates: indexed, its time grows with the orders it finds, not with
-- their square.
CREATE INDEX job_wkf ON job (wkf_id);
CREATE INDEX invoice_wkf ON invoice (wkf_id);
CREATE INDEX workform_ref ON workform (ref_id, ref_flag);
CREATE INDEX workform_car ON workform (car_id);
CREATE INDEX workform_brand ON workform (brand_id);
CREATE INDEX workform_status ON workform (wkstat_id);
CREATE INDEX workform_payer ON workform (payer);
CREATE INDEX workform_owner ON workform (owner);
CREATE INDEX workform_contact ON workform (contact_cus_id);
CREATE INDEX workform_advisor ON workform (advisor);
CREATE INDEX workform_cre_date ON workform (cre_date);
CREATE INDEX workform_arrdate ON workform (arrdate);
CREATE INDEX workform_close_date ON workform (close_date);
CREATE INDEX workform_proposed_date ON workform (proposed_date);
CREATE INDEX srv_marketing_campaign_lnk_wkf ON srv_marketing_campaign_lnk (wkf_id);

-- What a repair order's internal voucher line was on its draft: a job's heading, a note
-- (menu types of the text lines), so that the documents' lines are drawn as the drafts' are.
ALTER TABLE internal_voucher_item ADD COLUMN menutype INTEGER;

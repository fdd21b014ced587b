-- A worker row of a labour item made from productive times names the first of those
-- times, so the work item editor shows the times behind the invoiced hours.
ALTER TABLE labour_worker ADD COLUMN pt_id INTEGER;

function nsga3_table(files)
  % Prints the Markdown table of the run files that selectsurvivors_table
  % wrote (one run a line: problem, M, method, seed, IGD, median selection
  % seconds per generation): per problem, M and method the mean IGD over the
  % seeds with its range, and the median of the runs' median selection
  % times, with the ratio of classic's time to each method's.
  rows = {};
  for f = files
    text = fileread(f{1});
    for line = strsplit(strtrim(text), "\n")
      w = strsplit(line{1}, "\t");
      if numel(w) == 6
        rows(end+1, :) = {w{1}, str2double(w{2}), w{3}, str2double(w{4}), str2double(w{5}), str2double(w{6})}; %#ok<AGROW>
      end
    end
  end
  methods = unique(rows(:, 3));
  methods = [{"classic"}; methods(!strcmp(methods, "classic"))];
  printf("| problem | M | seeds | method | IGD mean | IGD min | IGD max | selection ms | classic / method |\n");
  printf("|---|---|---|---|---|---|---|---|---|\n");
  for problem = unique(rows(:, 1))'
    for M = unique(cell2mat(rows(:, 2)))'
      at = strcmp(rows(:, 1), problem{1}) & cell2mat(rows(:, 2)) == M;
      classic = at & strcmp(rows(:, 3), "classic");
      for method = methods'
        here = at & strcmp(rows(:, 3), method{1});
        if !any(here)
          continue;
        end
        igd = cell2mat(rows(here, 5));
        ms = 1000 * median(cell2mat(rows(here, 6)));
        ratio = 1000 * median(cell2mat(rows(classic, 6))) / ms;
        printf("| %s | %d | %d | %s | %.4f | %.4f | %.4f | %.2f | %.1f |\n", problem{1}, M, numel(igd), ...
               method{1}, mean(igd), min(igd), max(igd), ms, ratio);
      end
    end
  end
end

function route_timing(folders, rounds)
  % Times conepick and frontmark as built by each install route, side by
  % side: FOLDERS holds one folder of plug-ins per route. Every round times
  % each route in turn on the same data, so that drifts of the machine fall
  % on all routes alike; prints one line per route and function with the
  % median time per call in milliseconds.
  rand("state", 1);
  M = 3;
  N = 5000;
  objectives = rand(M, N);
  directions = rand(M, N);
  fronts = rand(5, 20000);
  calls = {"conepick", @() conepick(objectives, directions, zeros(M, 1), ones(M, 1), 0.5)
           "frontmark", @() frontmark(fronts)};
  times = zeros(numel(folders), rows(calls), rounds);
  for round = 1:rounds
    for f = 1:numel(folders)
      addpath(folders{f});
      clear conepick frontmark
      for c = 1:rows(calls)
        if !strncmp(which(calls{c, 1}), folders{f}, numel(folders{f}))
          error("route_timing: %s is not taken from %s but from %s", calls{c, 1}, folders{f}, which(calls{c, 1}));
        end
      end
      for c = 1:rows(calls)
        call = calls{c, 2};
        r = call();                    % loads the plug-in
        tic;
        for k = 1:5
          r = call();
        end
        times(f, c, round) = toc / 5;
      end
      rmpath(folders{f});
    end
  end
  for f = 1:numel(folders)
    for c = 1:rows(calls)
      printf("%s %s %.2f\n", folders{f}, calls{c, 1}, 1000 * median(times(f, c, :)));
    end
  end
end
